// Sheet descriptions: how one image file is cut into numbered frames. The plain
// form (rectangles and sheet size) serves the piece sets; the full form adds the
// trimming canvas and frame names of the vehicle sprite sheets. Plain data only.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace pellimore {

// One frame of a sheet. A trimmed frame was cut out of a larger canvas: it is
// shown at the canvas's size with its pixels at (sourceX, sourceY) inside it.
struct FrameRecord {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool trimmed = false;
    int sourceX = 0;
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
};

constexpr FrameRecord plainFrame(int x, int y, int width, int height) {
    return {x, y, width, height, false, 0, 0, 0, 0};
}

constexpr FrameRecord trimmedFrame(int x, int y, int width, int height, int sourceX, int sourceY,
                                   int sourceWidth, int sourceHeight) {
    return {x, y, width, height, true, sourceX, sourceY, sourceWidth, sourceHeight};
}

// What the display list gets: frames in order (frame k is frames[k - 1]) and the
// pixel size of the base image the rectangles refer to.
struct Sheet {
    std::span<const FrameRecord> frames;
    int sheetContentWidth = 0;
    int sheetContentHeight = 0;

    // Frame by its 1-based number; nullptr when out of range.
    constexpr const FrameRecord* frame(int number) const {
        if (number < 1 || static_cast<std::size_t>(number) > frames.size()) return nullptr;
        return &frames[static_cast<std::size_t>(number - 1)];
    }
};

struct NamedFrame {
    std::string_view name;
    int number = 0;
};

struct SheetDescription {
    Sheet sheet;
    std::span<const NamedFrame> frameIndex;  // empty in the plain form

    constexpr const Sheet& getSheet() const { return sheet; }

    // Number of the frame called `name`, or nothing for a name not in the index.
    constexpr std::optional<int> getFrameIndex(std::string_view name) const {
        for (const NamedFrame& entry : frameIndex)
            if (entry.name == name) return entry.number;
        return std::nullopt;
    }
};

// A row of a vehicle sheet table: name, rectangle and place in the common canvas.
struct VehicleFrameRow {
    std::string_view name;
    int x, y, width, height;
    int sourceX, sourceY;
};

// The frame records and name index built from one vehicle table at compile time.
template <std::size_t N>
struct VehicleSheetTables {
    std::array<FrameRecord, N> frames{};
    std::array<NamedFrame, N> names{};
};

template <std::size_t N>
constexpr VehicleSheetTables<N> buildVehicleSheet(const VehicleFrameRow (&rows)[N], int canvasWidth,
                                                  int canvasHeight) {
    VehicleSheetTables<N> tables;
    for (std::size_t i = 0; i < N; ++i) {
        const VehicleFrameRow& r = rows[i];
        tables.frames[i] = trimmedFrame(r.x, r.y, r.width, r.height, r.sourceX, r.sourceY,
                                        canvasWidth, canvasHeight);
        tables.names[i] = {r.name, static_cast<int>(i + 1)};
    }
    return tables;
}

}  // namespace pellimore
