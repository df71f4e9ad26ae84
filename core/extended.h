// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The calculator's results are defined in the x87 extended format: a 64-bit
// mantissa, round to nearest even. GCC and Clang on x86 give exactly that as
// long double. Hosts whose long double is something else (a plain double, or
// a 113-bit quad) are built with a software type of the same format instead,
// so that every host shows the same texts; CMake chooses, see KESSOMAT_EXTENDED.

#include <cstdint>
#include <limits>

// KESSOMAT_EXTENDED_IS_BOOST: Extended is the software type (CMake's
// KESSOMAT_EXTENDED "boost"). KESSOMAT_ALSO_BOOST_EXTENDED: the native type is
// Extended, and the software type is there too, for the tests to compare.
#if defined(KESSOMAT_EXTENDED_IS_BOOST) || defined(KESSOMAT_ALSO_BOOST_EXTENDED)
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

namespace kessomat {

// The software twin of the x87 extended format. Also usable on hosts with a
// native one, which is how the tests compare the two.
#if defined(KESSOMAT_EXTENDED_IS_BOOST) || defined(KESSOMAT_ALSO_BOOST_EXTENDED)
using BoostExtended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void,
                                         std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;
#endif

#if defined(KESSOMAT_EXTENDED_IS_BOOST)
using Extended = BoostExtended;
#else
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double is not the x87 extended format here; configure with "
              "-DKESSOMAT_EXTENDED=boost");
using Extended = long double;
#endif

} // namespace kessomat
