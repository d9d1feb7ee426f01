// isotool check's readers under hostile input: any bytes examined as a map
// and as graphic data. What check calls sound graphic data must also load
// in both programs: the input is then written as _TAMO.DAT and loaded over
// the scripted PC, which must not stop.
#include "fuzz/fuzz_support.h"
#include "graphics/graphic_data.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "tests/support/engine_reset.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/map_check.h"
#include "tools/isotool/tool.h"

#include <cstdint>

namespace {

void loadsAs(const program_T& rules) {
    enginePowerOn({});
    program = &rules;
    const run_result_T result = scriptRun([] {
        clearGraphicData();
        loadGraphicData();
    });
    if (result.hung || result.exit_status != -1)
        fuzzFailure("check calls it sound, but a program refuses it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<byte> bytes(data, data + size);
    const findings_T map = examineMap(bytes, size);
    if (size < 30000 && map.errors() == 0) fuzzFailure("a short map called sound");
    graphic_file_T file;
    const findings_T graphic = examineGraphicData(bytes, size, file);
    for (const finding_T& finding : graphic.list) {
        if (finding.text.empty()) fuzzFailure("a finding without words");
    }
    if (graphic.errors() == 0) {
        if (file.images.size() != GRAPHIC_RECORDS) fuzzFailure("sound graphic data without its 48 records");
        writeDataFile("_TAMO.DAT", data, size);
        loadsAs(isoview::PROGRAM);
        loadsAs(isoedit::PROGRAM);
        resetEngine();
    }
    return 0;
}
