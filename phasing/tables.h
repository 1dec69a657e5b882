#pragma once

#include <iosfwd>
#include <vector>

#include "phasing/fennoxfun.h"
#include "phasing/genotypes.h"

namespace phasing {

struct TableForm {
    bool numeric = false;  ///< 1 and 2 in place of letters
    bool tabs = false;     ///< a column for each locus, in place of the plain form
};

/// Writes the frequency table, a row for each haplotype of `list`, and returns the number of rows.
long hap_write(std::ostream& out, const Loci& loci, const std::vector<const Haplotype*>& list,
               TableForm form);

/// Writes the assignment table, two rows for each selected pair, and returns the number of pairs.
/// A pair is selected if its posterior is at least `threshold` (at most 1) times its subject's
/// largest; a threshold that is not positive selects every pair whose posterior is not 0.
long hap_write(std::ostream& out, const Loci& loci, const Phases& phases, double threshold,
               TableForm form);

/// For debugging: a line for each record, with its subject, frequency, posterior and alleles.
/// Returns the number of lines.
long hap_list(std::ostream& out, const Loci& loci, const Phases& phases);

}  // namespace phasing
