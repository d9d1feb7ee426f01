// What the layers, objects and properties of a Tiled map say about each
// cell, put together into the map file. Everything that would change a
// byte without the user seeing why is refused; everything that changes
// nothing (another layer, a property of the user's own, a flipped tile) is
// ignored with a warning.
#include "tools/isotool/tiled/odd_bytes.h"
#include "tools/isotool/tiled/tiled_import.h"
#include "tools/isotool/tiled/tiled_layout.h"
#include "tools/isotool/tool.h"

#include "world/map.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

constexpr std::uint32_t FLIP_BITS = 0xF0000000U;  // horizontal, vertical, diagonal, hexagonal turn
constexpr std::size_t NAMED_FAULTS = 8;

// Collects faults so that one run can report many of them together. With 11 faults, failIfAny
// spells out 8 and ends with "and 3 more"; with none it simply returns.
struct faults_T {
    std::vector<std::string> list;
    void add(const std::string& fault) { list.push_back(fault); }
    void failIfAny(const std::string& name) const {
        if (list.empty()) return;
        std::string message = name + ": " + list[0];
        for (std::size_t i = 1; i < std::min(list.size(), NAMED_FAULTS); i++) message += ";\n  " + list[i];
        if (list.size() > NAMED_FAULTS)
            message += ";\n  and " + std::to_string(list.size() - NAMED_FAULTS) + " more";
        failData(message);
    }
};

// The state of one import: the methods read `document`, write bytes and warnings into `out`, and
// note in `faults` what must stop the import. The document is held by reference, and pointers into
// it are handed around, so it must outlive this object.
struct import_T {
    const tiled_document_T& document;
    tiled_import_T out;
    faults_T faults;

    void warn(const std::string& text) { out.warnings.push_back(document.name + ": " + text); }

    // Goes on after the first match to catch a second tileset of the same name, since it would be
    // unclear which one counts. A null result always comes with a fault, and run() stops on that
    // before the pointer is used.
    const tiled_tileset_T* tileset(const char* name) {
        const tiled_tileset_T* found = nullptr;
        for (const tiled_tileset_T& tileset : document.tilesets) {
            if (tileset.name != name) continue;
            if (found != nullptr)
                faults.add("the map holds two tilesets named \"" + std::string(name) + "\"");
            found = &tileset;
        }
        if (found == nullptr) faults.add("the map has no tileset named \"" + std::string(name) + "\"");
        return found;
    }

    // The tileset a gid (without its flip bits) belongs to: the one with the
    // highest first gid at or below it.
    const tiled_tileset_T* owner(std::uint32_t gid) const {
        // The list need not be sorted. With first gids 1 and 41, gid 40 belongs to the first
        // tileset and gid 41 to the second; a gid below every first gid has no owner and gives
        // null.
        const tiled_tileset_T* best = nullptr;
        for (const tiled_tileset_T& tileset : document.tilesets) {
            if (tileset.first_gid <= gid && (best == nullptr || tileset.first_gid > best->first_gid))
                best = &tileset;
        }
        return best;
    }

    // The same search as tileset(), for tile layers and object layers alike; `kind` only words the
    // fault.
    template <typename layer_T>
    const layer_T* layer(const std::vector<layer_T>& layers, const char* name, const char* kind) {
        const layer_T* found = nullptr;
        for (const layer_T& layer : layers) {
            if (layer.name != name) continue;
            if (found != nullptr)
                faults.add("the map holds two " + std::string(kind) + "s named \"" + name + "\"");
            found = &layer;
        }
        if (found == nullptr) faults.add("the map has no " + std::string(kind) + " named \"" + name + "\"");
        return found;
    }

    // Reads a layer's kept bytes, keyed by layer index, the same key that tileBytes and persons
    // look up. `known` lists the properties the caller handles itself, so that they raise no
    // warning here.
    std::map<int, byte> oddBytes(const tiled_properties_T& properties, const std::string& layer,
                                 const std::vector<const char*>& known) {
        std::map<int, byte> cells;
        for (const tiled_property_T& property : properties) {
            if (property.name == ODD_BYTES_PROPERTY) {
                cells = oddBytesOfText(property.value, document.name + ": layer \"" + layer +
                                                           "\"'s property \"" + property.name + "\"");
            } else if (std::find_if(known.begin(), known.end(),
                                    [&](const char* k) { return property.name == k; }) == known.end()) {
                warn("layer \"" + layer + "\"'s property \"" + property.name +
                     "\" means nothing to isotool; ignored");
            }
        }
        return cells;
    }

    // One tile layer into one byte of every cell: the tile's place in its
    // tileset, divided by `per_value` (the ground's four edge pictures).
    void tileBytes(const tiled_tile_layer_T& layer, const tiled_tileset_T* expected, int values,
                   int per_value, TMapAttribute attribute) {
        const std::map<int, byte> odd = oddBytes(layer.properties, layer.name, {});
        int flipped = 0, painted_over = 0;
        for (int y = 0; y < MAX_MAP_Y; y++) {
            for (int x = 0; x < MAX_MAP_X; x++) {
                const int index = layerIndexOf(x, y);
                std::uint32_t gid = layer.gids[index];
                // The flags are counted and cleared before the gid is looked up; left in,
                // 0x80000005 would look like a huge id instead of tile 5.
                if ((gid & FLIP_BITS) != 0) flipped++;
                gid &= ~FLIP_BITS;
                const auto kept = odd.find(index);
                // The map keeps three bytes per cell and 300 per line, so the cell at x 2, y 1
                // starts at byte 306 and `attribute` picks one of its three. The layer's own index
                // comes from layerIndexOf, as Tiled's rows do not run the same way.
                byte& cell = out.map[y * 300 + x * 3 + attribute];
                // An empty cell is allowed only where an odd byte was kept for it. Elsewhere it is
                // a fault, because the 0 already in the map would pass for a real value.
                if (gid == 0) {
                    if (kept != odd.end()) cell = kept->second;
                    else faults.add("layer \"" + layer.name + "\" has no tile at " + cellName(x, y));
                    continue;
                }
                if (kept != odd.end()) painted_over++;
                const tiled_tileset_T* from = owner(gid);
                // Without an owner the whole gid stands in for the place, just to give the message
                // a number.
                const std::uint32_t place = from == nullptr ? gid : gid - from->first_gid;
                // The owner is compared as well as the place, since another tileset's tile could
                // have a place within range and would be taken for a valid value.
                if (from != expected || place >= static_cast<std::uint32_t>(values * per_value)) {
                    faults.add("layer \"" + layer.name + "\" holds at " + cellName(x, y) + " tile " +
                               std::to_string(place) +
                               (from == nullptr ? " of no tileset" : " of tileset \"" + from->name + "\"") +
                               "; paint it with one of the " + std::to_string(values * per_value) +
                               " tiles of tileset \"" + expected->name + "\"");
                    continue;
                }
                // With four pictures per value, places 4 to 7 all give 1; with `per_value` 1 the
                // place is the value itself.
                cell = static_cast<byte>(place / static_cast<std::uint32_t>(per_value));
            }
        }
        // Counted over the layer and told once, so that a map full of flips does not give
        // thousands of warnings.
        if (flipped > 0) {
            warn("layer \"" + layer.name + "\" has " + std::to_string(flipped) +
                 " flipped or turned tiles; the map keeps no flips, so each counts as its tile unflipped");
        }
        if (painted_over > 0) {
            warn("layer \"" + layer.name + "\": " + std::to_string(painted_over) +
                 " cells of its \"odd bytes\" are painted over; the painted tiles are taken");
        }
    }

    // Accepts exactly one digit from 1 to PERSON_COUNT, so "", "0" and "12" are no persons. The
    // result can therefore index the lists in persons() without a further check.
    std::optional<int> personNumber(const std::string& name) const {
        if (name.size() == 1 && name[0] >= '1' && name[0] < '1' + PERSON_COUNT) return name[0] - '0';
        return std::nullopt;
    }

    void persons(const tiled_object_layer_T& layer) {
        const std::map<int, byte> odd = oddBytes(layer.properties, layer.name, {ABSENT_PROPERTY});
        // One slot more than there are persons, so that a person's number is the index; slot 0
        // stays unused.
        std::vector<bool> may_be_absent(PERSON_COUNT + 1, false);
        for (const tiled_property_T& property : layer.properties) {
            if (property.name != ABSENT_PROPERTY) continue;
            // Read character by character: "1, 3" and "13" both excuse persons 1 and 3. The first
            // character that fits nothing gives one fault and ends the reading of this value.
            for (char c : property.value) {
                if (personNumber(std::string(1, c))) may_be_absent[c - '0'] = true;
                else if (c != ' ' && c != ',') {
                    faults.add("layer \"" + layer.name + "\"'s property \"absent\" is \"" +
                               property.value.substr(0, 20) + "\"; it lists persons 1, 2, 3");
                    break;
                }
            }
        }
        std::map<int, int> standing;  // layer index -> person
        std::vector<int> found(PERSON_COUNT + 1, 0);
        int others = 0;
        for (const tiled_object_T& object : layer.objects) {
            const std::optional<int> number = personNumber(object.name);
            if (!number) {
                others++;
                continue;
            }
            // Counted before the position is checked, so a person standing off the map gets that
            // one fault and is not also called missing.
            found[*number]++;
            // Tiled measures objects on an isometric map in tile heights along both axes, so the
            // width plays no part here. Rounding down matters left of the edge: -0.5 becomes -1
            // and is refused, where a plain cast would give 0 and put the person on the map.
            const double column = std::floor(object.x / TILED_TILE_HEIGHT);
            const double row = std::floor(object.y / TILED_TILE_HEIGHT);
            // Written as a negated range so that a NaN, for which every comparison is false, is
            // refused as well. It must come before the casts to int, which are undefined for
            // values that do not fit.
            if (!(column >= 0 && column < TILED_MAP_SIDE && row >= 0 && row < TILED_MAP_SIDE)) {
                faults.add("person " + object.name + " stands off the map (Tiled's x " +
                           std::to_string(object.x) + ", y " + std::to_string(object.y) + ")");
                continue;
            }
            // The axes cross over: Tiled's row gives the map's x and its column gives the map's y.
            const int x = mapXOf(static_cast<int>(row)), y = mapYOf(static_cast<int>(column));
            // emplace leaves an earlier entry in place, so `at` still names the person who came
            // first when the cell is taken.
            const auto [at, fresh] = standing.emplace(layerIndexOf(x, y), *number);
            if (!fresh) {
                faults.add("persons " + std::to_string(at->second) + " and " + object.name +
                           " both stand on " + cellName(x, y) + "; a cell holds one person");
            }
        }
        if (others > 0) {
            warn("layer \"" + layer.name + "\" holds " + std::to_string(others) +
                 " objects not named 1, 2 or 3; they are no persons and are ignored");
        }
        for (int number = 1; number <= PERSON_COUNT; number++) {
            if (found[number] == 0 && !may_be_absent[number]) {
                faults.add("person " + std::to_string(number) + " is missing: layer \"" + layer.name +
                           "\" has no object named " + std::to_string(number));
            }
        }
        for (int y = 0; y < MAX_MAP_Y; y++) {
            for (int x = 0; x < MAX_MAP_X; x++) {
                const int index = layerIndexOf(x, y);
                const auto person = standing.find(index);
                const auto kept = odd.find(index);
                byte value = 0;
                // A person standing on the cell goes before a kept odd byte, and a cell with
                // neither gets 0.
                if (person != standing.end()) value = static_cast<byte>(person->second);
                else if (kept != odd.end()) value = kept->second;
                out.map[y * 300 + x * 3 + Emap_person] = value;
            }
        }
    }

    // Adds warnings only, never faults, so nothing named here can stop an import.
    void warnAboutTheRest() {
        for (const tiled_property_T& property : document.properties) {
            warn("the map's property \"" + property.name + "\" means nothing to isotool; ignored");
        }
        for (const tiled_tileset_T& tileset : document.tilesets) {
            const std::string& n = tileset.name;
            if (n != GROUND_TILESET && n != HEIGHTS_TILESET && n != PERSONS_TILESET) {
                warn("tileset \"" + n + "\" is none of isotool's; its tiles count nowhere");
            }
        }
        for (const tiled_tile_layer_T& layer : document.tile_layers) {
            if (layer.name != GROUND_LAYER && layer.name != HEIGHTS_LAYER) {
                warn("tile layer \"" + layer.name + "\" is none of isotool's; ignored");
            }
        }
        for (const tiled_object_layer_T& layer : document.object_layers) {
            if (layer.name != PERSONS_LAYER)
                warn("object layer \"" + layer.name + "\" is none of isotool's; ignored");
        }
        for (const std::string& layer : document.other_layers) warn(layer + " is none of isotool's; ignored");
    }

    void run() {
        // Sized before anything else, because tileBytes and persons write into it by index and
        // never enlarge it.
        out.map.assign(MAP_FILE_SIZE, 0);
        const tiled_tileset_T* ground_set = tileset(GROUND_TILESET);
        const tiled_tileset_T* heights_set = tileset(HEIGHTS_TILESET);
        const auto* ground = layer(document.tile_layers, GROUND_LAYER, "tile layer");
        const auto* heights = layer(document.tile_layers, HEIGHTS_LAYER, "tile layer");
        const auto* people = layer(document.object_layers, PERSONS_LAYER, "object layer");
        // The lookups are checked here because the calls below dereference their results. Faults
        // found so far are reported without those of single cells, which need the right layers and
        // tilesets to mean anything.
        faults.failIfAny(document.name);
        warnAboutTheRest();
        // The quotient is the number of pictures each ground kind has, so all pictures of one kind
        // give the same byte.
        tileBytes(*ground, ground_set, GROUND_KINDS, GROUND_TILES / GROUND_KINDS, Emap_tile);
        tileBytes(*heights, heights_set, HEIGHT_TILES, 1, Emap_height);
        persons(*people);
        // Stops the import if any cell or person was at fault, so a map with gaps is never handed
        // back.
        faults.failIfAny(document.name);
    }
};

}  // namespace

tiled_import_T mapOfDocument(const tiled_document_T& document) {
    import_T import{document, {}, {}};
    import.run();
    return import.out;
}
