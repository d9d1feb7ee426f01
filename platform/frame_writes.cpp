/*
 * Holds one drawer's hooks; registering replaces both at once.
 */
#include "platform/frame_writes.h"

frame_writes_T deferred_frame_writes;

void deferFrameWrites(const frame_writes_T& writes) { deferred_frame_writes = writes; }
