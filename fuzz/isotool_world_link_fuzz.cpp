// isotool's reader of world links under hostile input: the text a user
// pastes, and the packed stream inside a link.
//
// Input: byte 0 chooses. Even: the rest is the link's text, as pasted. Odd:
// the rest is the zlib stream, which the target encodes as a link first,
// so the fuzzer reaches the unpacking at once. Every refusal must be a
// failure with a message; a world that is read must be a map of 30000
// bytes with pictures of a size a graphic data file has, and its own link
// must read back as the same world.
#include "fuzz/fuzz_support.h"
#include "tools/isotool/tool.h"
#include "tools/isotool/world_link.h"
#include "world/map.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<byte> rest(data + 1, data + size);
    const std::string text =
        (data[0] & 1) == 0 ? std::string(rest.begin(), rest.end()) : "#world=" + base64url(rest);
    linked_world_T world;
    try {
        world = readWorldLink(text);
    } catch (const tool_failure_T& failure) {
        if (failure.message.empty()) fuzzFailure("a refusal without a message");
        return 0;
    }
    if (world.map.size() != MAP_FILE_SIZE) fuzzFailure("a world read with a map of another size");
    if (!world.graphic_data.empty() && world.graphic_data.size() <= 768)
        fuzzFailure("pictures without a palette read");
    try {
        const linked_world_T again = readWorldLink(worldLinkFragment(world));
        if (again.map != world.map || again.graphic_data != world.graphic_data)
            fuzzFailure("a world's own link reads back as another world");
    } catch (const tool_failure_T&) {
        // Its link may be longer than a link can be: the fuzzer's stream was packed tighter.
    }
    return 0;
}
