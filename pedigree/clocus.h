#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kMissingAllele = "0";

/// One genotype. An allele is any word; a pedigree file has both missing, or neither.
struct CLocus {
    [[nodiscard]] bool isMissing() const { return allele1 == kMissingAllele; }

    std::string allele1{kMissingAllele};
    std::string allele2{kMissingAllele};

    /// A placeholder for listings. It is not a code of the data files: see kMissingAllele.
    static inline std::string missing = ".";
};
