# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The browser build (preset web, emscripten): the toolkit-free code (the
# core and the permanence evaluation) as WebAssembly and the page that
# carries it, nothing of the desktop. The page's tests run from the desktop
# build against what this one makes.

if(NOT KESSOMAT_EXTENDED STREQUAL "boost")
    message(FATAL_ERROR "the browser build needs -DKESSOMAT_EXTENDED=boost "
                        "(WebAssembly's long double is a 128-bit quad)")
endif()

# Boost is headers only; the cross build reaches the system's headers
# through a folder of their own, so that no other system header can shadow
# emscripten's C library.
find_path(KESSOMAT_BOOST_INCLUDE boost/multiprecision/cpp_bin_float.hpp
    PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
set(boost_headers ${CMAKE_BINARY_DIR}/boost-headers)
file(MAKE_DIRECTORY ${boost_headers})
file(CREATE_LINK ${KESSOMAT_BOOST_INCLUDE}/boost ${boost_headers}/boost SYMBOLIC)
add_library(Boost::headers INTERFACE IMPORTED)
set_target_properties(Boost::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${boost_headers})

# The core reports its failures as C++ exceptions, thrown and caught by
# WebAssembly's own exception handling (in every browser since 2022).
# Emscripten's emulation in JavaScript sent every call that may unwind out
# to JavaScript and back: the permanence module was an eighth larger, and
# its first permanence took three times as long to set up.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Optimised across the libraries when each module is linked: what a module
# does not use goes, and the permanence module is an eighth smaller, which a
# first visit on a slow network waits for.
add_compile_options(-flto)
add_link_options(-flto)

# Boost's exceptions without the names of the functions that throw them
# (Boost.Multiprecision's are long): a module is the smaller by them.
add_compile_definitions(BOOST_DISABLE_CURRENT_FUNCTION)

add_subdirectory(core)
add_subdirectory(permanenz)
# Boost.Math's errors in the permanence library still thrown, as by default,
# but without the value written into the message through a stringstream
# (permanenz/mathefehler.h): the C++ streams and locales stay out of the
# page's permanence module.
target_compile_definitions(kessomat_permanenz PRIVATE
    BOOST_MATH_DOMAIN_ERROR_POLICY=user_error
    BOOST_MATH_POLE_ERROR_POLICY=user_error
    BOOST_MATH_OVERFLOW_ERROR_POLICY=user_error
    BOOST_MATH_EVALUATION_ERROR_POLICY=user_error
    BOOST_MATH_ROUNDING_ERROR_POLICY=user_error)
target_compile_options(kessomat_permanenz PRIVATE -include ${PROJECT_SOURCE_DIR}/permanenz/mathefehler.h)
add_subdirectory(web)
