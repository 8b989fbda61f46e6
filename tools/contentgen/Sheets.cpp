/*
 * Lays the pictures listed in the manifest out on checkered grid pages, one page per group of
 * names. WriteSheets reads manifest.txt from the content folder, gathers the PNG lines under a
 * key, then loads each picture with ReadPng, shrinks it with Fit and draws it in its cell. The
 * manifest and the pictures must be on disk before the call: a manifest that can't be opened gives
 * no sheets, while an unreadable picture throws and ends the work.
 */
#include "tools/contentgen/Sheets.h"

#include "tools/contentgen/Output.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Contentgen {
namespace {

Canvas ReadPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // Must be set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format. libpng
    // then converts grey, palette or 16-bit files to four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> buf(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
        throw std::runtime_error("cannot decode " + path.string());
    }
    Canvas c(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const unsigned char* p =
                &buf[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4];
            c.Set(x, y, Rgba{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
    }
    return c;
}

// Area-sampled fit into a square cell.
Canvas Fit(const Canvas& src, int cell) {
    // Capped at 1, so small pictures are never enlarged: 360 by 90 becomes 180 by 45 for a cell of
    // 180.
    const float k =
        std::min(1.0f, static_cast<float>(cell) / static_cast<float>(std::max(src.Width(), src.Height())));
    const int w = std::max(1, static_cast<int>(static_cast<float>(src.Width()) * k));
    const int h = std::max(1, static_cast<int>(static_cast<float>(src.Height()) * k));
    Canvas out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(static_cast<float>(x) / k),
                      x1 = std::max(x0 + 1, static_cast<int>(static_cast<float>(x + 1) / k));
            const int y0 = static_cast<int>(static_cast<float>(y) / k),
                      y1 = std::max(y0 + 1, static_cast<int>(static_cast<float>(y + 1) / k));
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int j = y0; j < std::min(y1, src.Height()); ++j) {
                for (int i = x0; i < std::min(x1, src.Width()); ++i) {
                    const Rgba c = src.Get(i, j);
                    // Colours are weighted by alpha, so clear pixels don't tint edges: opaque red
                    // beside clear black averages to pure red at half alpha.
                    acc[0] += c.r * c.a;
                    acc[1] += c.g * c.a;
                    acc[2] += c.b * c.a;
                    acc[3] += c.a;
                    ++n;
                }
            }
            // A fully clear block has no alpha to divide by and is left unset.
            if (n > 0 && acc[3] > 0) {
                out.Set(
                    x, y,
                    Rgba{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / static_cast<float>(n)});
            }
        }
    }
    return out;
}

}  // namespace

void WriteSheets(const std::filesystem::path& contentDir, const std::filesystem::path& sheetDir) {
    std::map<std::string, std::vector<std::string>> groups;
    std::ifstream manifest(contentDir / "manifest.txt");
    for (std::string line; std::getline(manifest, line);) {
        if (line.size() > 4 && line.substr(line.size() - 4) == ".png") {
            // Folder plus the first word of the name: UI_button, UI_icon, Balls...
            const size_t slash = line.find('/');
            const std::string name = line.substr(slash + 1);
            const size_t cut = name.find_first_of("_0123456789");
            // UI/button_blue.png goes to the group UI_button; a name that starts with a digit or
            // underscore, or contains neither, goes to the plain folder group.
            const std::string word = cut == std::string::npos || cut == 0 ? "" : "_" + name.substr(0, cut);
            groups[line.substr(0, slash) + word].push_back(line);
        }
    }
    Output out(sheetDir);
    const int cell = 180, pad = 10, columns = 10;
    for (const auto& [group, files] : groups) {
        // Rounds up: 11 files need (11 + 9) / 10 = 2 rows.
        const int rows = static_cast<int>((files.size() + columns - 1) / columns);
        Canvas sheet(columns * (cell + pad) + pad, rows * (cell + pad) + pad);
        for (int y = 0; y < sheet.Height(); ++y) {
            for (int x = 0; x < sheet.Width(); ++x) {
                const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
                sheet.Set(x, y, dark ? Rgba{0.32f, 0.3f, 0.4f, 1} : Rgba{0.4f, 0.38f, 0.5f, 1});
            }
        }
        for (size_t i = 0; i < files.size(); ++i) {
            const Canvas pic = Fit(ReadPng(contentDir / files[i]), cell);
            const int cx = pad + static_cast<int>(i % columns) * (cell + pad);
            const int cy = pad + static_cast<int>(i / columns) * (cell + pad);
            // Centres the picture: one of 180 by 45 sits 67 pixels below the top of its cell.
            sheet.Draw(pic, cx + (cell - pic.Width()) / 2, cy + (cell - pic.Height()) / 2);
        }
        out.Png(group, sheet);
    }
}

}  // namespace Contentgen
