/*
 * Counts the CPUs the caller may be scheduled on, falling back to one when the affinity mask
 * cannot be read.
 */
#include "tools/banks/parallel_for.h"

#include <sched.h>

namespace banks {

unsigned UsableCpuCount() {
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof(cpus), &cpus) != 0) return 1;
  return static_cast<unsigned>(CPU_COUNT(&cpus));
}

}  // namespace banks
