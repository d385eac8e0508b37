// The lollipop diagram as renderers other than browsers draw it: rendered to a PNG, the marks
// are counted in the picture (blobs of their colours and shapes), one for every call of the
// clones in the summary and one for each entry of the legend. A title that stood inside a
// mark made renderers draw or drop marks differently.

#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "batch/lollipop_svg.h"
#include "tests/batch/batch_output_support.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

// The picture is drawn four times as large as the diagram's own size.
constexpr int kZoom = 4;

struct Picture {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<unsigned char> rgba;

    bool Read(const std::string& strPath)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, strPath.c_str()))
            return false;
        image.format = PNG_FORMAT_RGBA;
        rgba.resize(PNG_IMAGE_SIZE(image));
        // Transparent pixels are read over white, as a page shows them.
        png_color white{255, 255, 255};
        if (!png_image_finish_read(&image, &white, rgba.data(), 0, nullptr))
            return false;
        nWidth = static_cast<int>(image.width);
        nHeight = static_cast<int>(image.height);
        return true;
    }

    // The pixels whose colour is is(r, g, b), alpha put over white.
    std::vector<bool> Mask(const std::function<bool(int, int, int)>& is) const
    {
        std::vector<bool> mask(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight));
        for (std::size_t i = 0; i < mask.size(); ++i) {
            const unsigned char* p = &rgba[i * 4];
            const auto over = [a = p[3]](int c) { return (c * a + 255 * (255 - a)) / 255; };
            mask[i] = is(over(p[0]), over(p[1]), over(p[2]));
        }
        return mask;
    }

    // The mask shrunk by nRadius: a pixel stays where every pixel of the square around it is
    // set, so that lines and letters thinner than the square vanish and disks keep a core.
    std::vector<bool> Eroded(const std::vector<bool>& mask, int nRadius) const
    {
        std::vector<bool> rows(mask.size()), out(mask.size());
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) {
                bool b = true;
                for (int dx = -nRadius; b && dx <= nRadius; ++dx)
                    b = x + dx >= 0 && x + dx < nWidth && mask[At(x + dx, y)];
                rows[At(x, y)] = b;
            }
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) {
                bool b = true;
                for (int dy = -nRadius; b && dy <= nRadius; ++dy)
                    b = y + dy >= 0 && y + dy < nHeight && rows[At(x, y + dy)];
                out[At(x, y)] = b;
            }
        return out;
    }

    // The connected blobs of the mask (four neighbours) that do not touch the picture's border
    // and whose bounding box is from nMinSide to nMaxSide pixels wide and high, each as "x,y"
    // of its first pixel in the diagram's own units.
    std::vector<std::string> Blobs(std::vector<bool> mask, int nMinSide, int nMaxSide) const
    {
        std::vector<std::string> blobs;
        std::vector<std::pair<int, int>> stack;
        for (int y0 = 0; y0 < nHeight; ++y0)
            for (int x0 = 0; x0 < nWidth; ++x0) {
                if (!mask[At(x0, y0)])
                    continue;
                bool bBorder = false;
                int nLeft = x0, nRight = x0, nTop = y0, nBottom = y0;
                stack.assign(1, {x0, y0});
                mask[At(x0, y0)] = false;
                while (!stack.empty()) {
                    const auto [x, y] = stack.back();
                    stack.pop_back();
                    bBorder = bBorder || x == 0 || y == 0 || x == nWidth - 1 || y == nHeight - 1;
                    nLeft = std::min(nLeft, x);
                    nRight = std::max(nRight, x);
                    nTop = std::min(nTop, y);
                    nBottom = std::max(nBottom, y);
                    const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                    for (const auto& [nx, ny] : next)
                        if (nx >= 0 && ny >= 0 && nx < nWidth && ny < nHeight && mask[At(nx, ny)]) {
                            mask[At(nx, ny)] = false;
                            stack.push_back({nx, ny});
                        }
                }
                const int nWide = nRight - nLeft + 1, nHigh = nBottom - nTop + 1;
                if (!bBorder && nWide >= nMinSide && nWide <= nMaxSide && nHigh >= nMinSide && nHigh <= nMaxSide)
                    blobs.push_back(std::to_string(x0 / kZoom) + "," + std::to_string(y0 / kZoom));
            }
        return blobs;
    }

    std::size_t At(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth) + static_cast<std::size_t>(x); }
};

// The marks drawn: black disks (M), the white insides of the black rings (n), grey disks (?).
struct MarkCounts {
    std::vector<std::string> M;
    std::vector<std::string> n;
    std::vector<std::string> unclear;
};

MarkCounts CountMarks(const Picture& picture)
{
    // In the diagram's units: an M is a black disk 11 across, which keeps a core once the
    // lines through it (1 across) and the strokes of letters (2 at most) are eroded away. The
    // inside of an n is a white disk 9 across; the holes of letters are far smaller and the
    // white between rows far larger. A ? is a disk 6 across in #999, a colour no line or letter
    // has.
    const auto black = [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; };
    const auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    const auto grey = [](int r, int g, int b) {
        return std::abs(r - 0x99) < 12 && std::abs(g - 0x99) < 12 && std::abs(b - 0x99) < 12;
    };
    MarkCounts counts;
    counts.M = picture.Blobs(picture.Eroded(picture.Mask(black), 3 * kZoom), 2 * kZoom, 8 * kZoom);
    counts.n = picture.Blobs(picture.Mask(white), 7 * kZoom, 10 * kZoom);
    counts.unclear = picture.Blobs(picture.Eroded(picture.Mask(grey), kZoom), 2 * kZoom, 6 * kZoom);
    return counts;
}

// A renderer as a program that turns an SVG file into a PNG file.
struct Renderer {
    const char* name;
    const char* program;
    std::function<std::vector<std::string>(const std::string& svg, const std::string& png)> args;
};

// The program's path as the PATH finds it; "" when it is not installed.
std::string OnPath(const std::string& strProgram)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    for (std::size_t nStart = 0; nStart <= folders.size();) {
        const std::size_t nEnd = std::min(folders.find(':', nStart), folders.size());
        const std::string candidate = folders.substr(nStart, nEnd - nStart) + "/" + strProgram;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        nStart = nEnd + 1;
    }
    return "";
}

TEST(LollipopRender, EveryCallIsOneMarkInThePicture)
{
    const Renderer renderers[] = {
        {"librsvg", "rsvg-convert",
         [](const std::string& svg, const std::string& png) {
             return std::vector<std::string>{"--zoom", std::to_string(kZoom), "--output", png, svg};
         }},
        {"ImageMagick", "convert",
         [](const std::string& svg, const std::string& png) {
             return std::vector<std::string>{"-density", std::to_string(96 * kZoom), svg, png};
         }},
    };
    // The sample's clones in the summary call 3 M, 2 n and 2 ? (the duplicate left out); the
    // legend shows one of each.
    BatchResult result = SampleBatch();
    const std::size_t nM = 3 + 1, nN = 2 + 1, nUnclear = 2 + 1;
    TempFolder folder;
    WriteBytes(folder / "lollipop.svg", LollipopSvg(result));
    bool bRendered = false;
    for (const Renderer& renderer : renderers) {
        const std::string program = OnPath(renderer.program);
        if (program.empty())
            continue;
        const std::string png = folder / (std::string(renderer.program) + ".png");
        const ProgramResult run = RunProgram(program, renderer.args(folder / "lollipop.svg", png));
        ASSERT_EQ(run.nExitStatus, 0) << renderer.name << ": " << run.strErr;
        Picture picture;
        ASSERT_TRUE(picture.Read(png)) << renderer.name;
        const MarkCounts counts = CountMarks(picture);
        const auto where = [](const std::vector<std::string>& blobs) {
            std::string s;
            for (const std::string& blob : blobs)
                s += " " + blob;
            return s;
        };
        EXPECT_EQ(counts.M.size(), nM) << renderer.name << ", M at" << where(counts.M);
        EXPECT_EQ(counts.n.size(), nN) << renderer.name << ", n at" << where(counts.n);
        EXPECT_EQ(counts.unclear.size(), nUnclear) << renderer.name << ", ? at" << where(counts.unclear);
        bRendered = true;
    }
    if (!bRendered)
        GTEST_SKIP() << "neither rsvg-convert (librsvg2-bin) nor ImageMagick's convert is installed";
}

} // namespace
