# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The results are defined in the x87 extended format. KESSOMAT_EXTENDED
# "native" uses long double where it is that format, "boost" a software type
# of the same format (for hosts whose long double differs); "auto" picks
# native where it can. Afterwards KESSOMAT_EXTENDED is "native" or "boost".

set(KESSOMAT_EXTENDED "auto" CACHE STRING "Extended arithmetic: auto, native or boost")
set_property(CACHE KESSOMAT_EXTENDED PROPERTY STRINGS auto native boost)
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
    #include <limits>
    static_assert(std::numeric_limits<long double>::digits == 64);
    static_assert(std::numeric_limits<long double>::radix == 2);
    int main() {}
]] KESSOMAT_NATIVE_EXTENDED)
if(KESSOMAT_EXTENDED STREQUAL "auto")
    if(KESSOMAT_NATIVE_EXTENDED)
        set(KESSOMAT_EXTENDED "native")
    else()
        set(KESSOMAT_EXTENDED "boost")
    endif()
endif()
if(KESSOMAT_EXTENDED STREQUAL "native" AND NOT KESSOMAT_NATIVE_EXTENDED)
    message(FATAL_ERROR "long double is not the x87 extended format on this host; "
                        "configure with -DKESSOMAT_EXTENDED=boost")
endif()
add_feature_info("Native extended arithmetic" "KESSOMAT_EXTENDED STREQUAL native"
                 "long double is the x87 extended format (otherwise Boost.Multiprecision's software type of that format)")
