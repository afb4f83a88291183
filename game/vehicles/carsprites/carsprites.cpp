// Compile-time checks of the vehicle sheet and rig tables, and the variant names.
#include "game/vehicles/carsprites/carsprites.h"

#include <string>

#include "game/vehicles/carsprites/rigs.h"

namespace pellimore::carsprites {

namespace {

constexpr bool isPowerOfTwo(int n) {
    // A power of two has a single bit set, so clearing the lowest one leaves 0: 8 & 7 is 0, but 12
    // & 11 is 8. The n > 0 test keeps out zero, which would pass the bit test.
    return n > 0 && (n & (n - 1)) == 0;
}

constexpr bool sheetsAreConsistent() {
    for (const VehicleSheet& v : vehicleSheets) {
        const Sheet& s = v.description->getSheet();
        if (!isPowerOfTwo(s.sheetContentWidth) || !isPowerOfTwo(s.sheetContentHeight)) return false;
        const FrameRecord& first = s.frames.front();
        // Overlays are placed at the body's point without any offset, which lines up only if all
        // frames of a sheet have the same source size.
        for (const FrameRecord& f : s.frames) {
            if (!f.trimmed || f.sourceWidth != first.sourceWidth ||
                f.sourceHeight != first.sourceHeight)
                return false;
        }
        // The name index must have one entry per frame.
        if (v.description->frameIndex.size() != s.frames.size()) return false;
    }
    return true;
}
static_assert(sheetsAreConsistent(), "every vehicle frame shares its sheet's one canvas");

constexpr bool slotsAreContiguous() {
    int next = 1;
    int index = 1;
    for (const RigLayout& rig : rigLayouts) {
        // Each rig must start right where the previous one ended, refer to its own vehicle's sheet
        // and stand at its vehicle's index.
        if (rig.firstSlot != next || rig.sheet->vehicle != rig.vehicle ||
            vehicleIndex(rig.vehicle) != index++)
            return false;
        for (const RigPart& part : rig.parts) {
            if (part.kind == PartKind::sprite) {
                // Numbers, not pointers: a sanitizer build cannot fold pointer tests.
                const int frames =
                    static_cast<int>(rig.sheet->description->getSheet().frames.size());
                // Frame numbers count from 1, so 0 is rejected and the frame total itself is
                // allowed.
                for (int k = 0; k < part.sequence.frameCount; ++k)
                    if (part.sequence.frames[k] < 1 || part.sequence.frames[k] > frames)
                        return false;
            }
        }
        next += static_cast<int>(rig.parts.size());
    }
    // next is one past the last slot used, so 39 slots end at 40.
    return next == slotCount + 1;
}
static_assert(slotsAreContiguous(), "rig slots run 1..39 in unit index order, frames exist");

}  // namespace

std::string variantFileName(std::string_view file, std::string_view suffix) {
    const std::size_t dot = file.rfind('.');
    std::string out(file.substr(0, dot == std::string_view::npos ? file.size() : dot));
    out += suffix;
    if (dot != std::string_view::npos) out += file.substr(dot);
    return out;
}

}  // namespace pellimore::carsprites
