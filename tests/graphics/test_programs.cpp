/*
 * Holds two constant rule tables, named isoview and isoedit, which share exit status 1 and two
 * null members but differ in shift fallback, text mode on error, not-found message, runtime errors
 * and editor view.
 */
#include "tests/graphics/test_programs.h"

const program_T VIEWER_RULES = {
    .name = "isoview",
    .shift_fallback = 16,
    .error_restores_text_mode = false,
    .error_exit_status = 1,
    .file_not_found = "File not found.",
    .runtime_errors = false,
    .editor_view = false,
    .make_missing_map = nullptr,
    .main_character_key = nullptr,
};

const program_T EDITOR_RULES = {
    .name = "isoedit",
    .shift_fallback = 15,
    .error_restores_text_mode = true,
    .error_exit_status = 1,
    .file_not_found = "File not found : TAMO.DAT",
    .runtime_errors = true,
    .editor_view = true,
    .make_missing_map = nullptr,
    .main_character_key = nullptr,
};
