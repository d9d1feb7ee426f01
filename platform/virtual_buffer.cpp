/*
 * Owns the blocks of the off-screen image, each allocated separately; freeing them also resets
 * their pointers to null.
 */
#include "pc/pc.h"
#include "platform/video.h"

TVirtual virtual_buffer = {};

bool allocateVirtualBuffer(int block) {
    virtual_buffer[block] = static_cast<byte*>(allocateBlock(BUFFER_LENGTH));
    return virtual_buffer[block] != nullptr;
}

void freeVirtualBuffer() {
    for (byte*& block : virtual_buffer) {
        freeBlock(block);
        block = nullptr;
    }
}
