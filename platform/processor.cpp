#include "platform/processor.h"

bool processorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();  // this may run before the run-time library's own detection
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}
