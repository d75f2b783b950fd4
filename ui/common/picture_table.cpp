/*
 * Holds the list of the program's pictures and expands it into the names they are registered
 * under. BuildCatalogue joins the function panel's faces and the remaining pictures into one
 * table, PictureCatalogue keeps that table, and AllPictureNames adds the state pictures' names.
 * RegisterPictures builds a resource path from each name, so a name added here needs a PNG
 * resource spelled the same way.
 */
#include "ui/common/picture_table.h"

namespace zorvik {

namespace {

// Button faces of the function panel, in the order of its buttons; all 30 x 20 with three states.
constexpr std::string_view kPanelButtons[] = {
    "n01",   "n7",      "n8",      "n10",       "n16",         "nE",    "grad",    "rad",    "date",
    "n01f",  "n7f",     "n8f",     "n10f",      "n16f",        "gradf", "radf",    "trunc",  "frac",
    "frac0", "zag",     "clear",   "clear_all", "clear_block", "pi",    "nee",     "max",    "min",
    "obmen", "proc_sv", "proc_vn", "proc_no",   "procent",     "datef", "filedat", "razriv", "plus",
    "minus", "mult",    "div",     "sred_ar",   "sred_ge",     "nod",   "nok",     "plusp",  "minusp",
    "multp", "divp",    "pluspp",  "minuspp",   "multpp",      "divpp", "sqr",     "sqr3",   "sqrx",
    "sqrxy", "sqrt",    "sqrt3",   "sqrtx",     "ex",          "ln",    "log2",    "log10",  "logx",
    "obr",   "fakl",    "sin",     "cos",       "tg",          "ctg",
};

// Names must differ in more than ASCII case, since PictureSet::Add replaces an entry whose
// lower-case name is already present. They must hold no point either, because PictureNameOfPath
// cuts a path at its first one.
std::vector<PictureEntry> BuildCatalogue() {
    std::vector<PictureEntry> table;
    // The panel's faces share one size and all have state pictures, so a new face needs only its
    // name in kPanelButtons; a picture of another size belongs in the list below.
    for (std::string_view name : kPanelButtons)
        table.push_back({name, 30, 20, true});
    // clang-format off
    const PictureEntry rest[] = {
        {"bgr_fun",    220, 220, false},  // function panel background
        {"save_01",     27,  27, true},   // main window tool bar
        {"cut_01",      27,  27, true},
        {"cuts_01",     27,  27, true},
        {"paste_01",    27,  27, true},
        {"cutb_01",     27,  27, true},
        {"cutsb_01",    27,  27, true},
        {"prim_01",     27,  27, true},
        {"poisk01",     27,  27, true},
        {"dop_up",      10,  21, true},   // argument bar switches
        {"dop_down",    10,  21, true},
        {"vvod",        15,  15, true},   // line marks and the marks button
        {"vvod_metka",  15,  15, true},
        {"vvodno",      15,  15, false},
        {"yes_check",   14,  14, false},  // rounding switch
        {"no_check",    14,  14, false},
        {"but_bar",    220,  34, false},  // bar backgrounds
        {"xy_bar",     200,  20, false},
        {"save_set",    30,  20, true},   // settings window
        {"font",        30,  20, true},
        {"color",       30,  20, true},
        {"butt",        20,  20, true},
        {"reset",       15,  20, true},
        {"bgr_set",    220, 220, false},
        {"poisk02",     30,  20, true},   // search window
        {"main",        32,  32, false},  // program icon
    };
    // clang-format on
    table.insert(table.end(), std::begin(rest), std::end(rest));
    return table;
}

} // namespace

const std::vector<PictureEntry>& PictureCatalogue() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<PictureEntry> table = BuildCatalogue();
    return table;
}

// An entry with threeStates gives three names in a row: "n01" yields itself, then itself with
// kPressedSuffix and with kHoverSuffix. "main" has no states and yields one name. The list is
// built anew on each call.
std::vector<std::string> AllPictureNames() {
    std::vector<std::string> names;
    for (const PictureEntry& entry : PictureCatalogue()) {
        names.emplace_back(entry.name);
        if (entry.threeStates) {
            names.push_back(std::string(entry.name) + std::string(kPressedSuffix));
            names.push_back(std::string(entry.name) + std::string(kHoverSuffix));
        }
    }
    return names;
}

} // namespace zorvik
