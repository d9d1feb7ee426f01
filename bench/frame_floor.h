#pragma once
// The least a frame can cost: the clear of the off-screen image and the
// copy of its shown lines, as bare memset and memcpy, nothing drawn.
void floorOpen();
void floorClose();
void floorFrame();
