// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Boost.Math's errors as exceptions of the same kinds as its default
// (std::domain_error, std::overflow_error, boost::math::evaluation_error,
// boost::math::rounding_error), named by the function alone. Boost's own
// writes the value into the message through a stringstream, which links the
// C++ streams and locales into the page's module; the browser build asks
// for these with BOOST_MATH_..._ERROR_POLICY=user_error (cmake/Web.cmake)
// and includes this header before every file of the permanence library.

#include <concepts>
#include <stdexcept>

// Boost declares the rounding error's handler to return the value's type,
// where its caller returns the whole number's: a multiprecision value does
// not become one implicitly, so rounding into the whole numbers has a
// handler of its own, declared before Boost's header calls it.
namespace boost::math::policies {
template<class T, std::integral Ganz>
Ganz user_rounding_error(const char *funktion, const char *, const T &, const Ganz &);
} // namespace boost::math::policies

#include <boost/math/policies/error_handling.hpp>

namespace boost::math::policies {

template<class T>
T user_domain_error(const char *funktion, const char *, const T &)
{
    throw std::domain_error(funktion ? funktion : "Boost.Math");
}

template<class T>
T user_pole_error(const char *funktion, const char *, const T &)
{
    throw std::domain_error(funktion ? funktion : "Boost.Math");
}

template<class T>
T user_overflow_error(const char *funktion, const char *, const T &)
{
    throw std::overflow_error(funktion ? funktion : "Boost.Math");
}

template<class T>
T user_evaluation_error(const char *funktion, const char *, const T &)
{
    throw boost::math::evaluation_error(funktion ? funktion : "Boost.Math");
}

template<class T, class Ziel>
T user_rounding_error(const char *funktion, const char *, const T &, const Ziel &)
{
    throw boost::math::rounding_error(funktion ? funktion : "Boost.Math");
}

template<class T, std::integral Ganz>
Ganz user_rounding_error(const char *funktion, const char *, const T &, const Ganz &)
{
    throw boost::math::rounding_error(funktion ? funktion : "Boost.Math");
}

} // namespace boost::math::policies
