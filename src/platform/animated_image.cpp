// Animated GIF pictures: giflib reads the frames, our own compositor lays them over each other
// (transparent index, disposal to background or to the previous picture) into full frames.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/timer.h"

namespace platform {

// Shows a GIF as a control. Loading by name only checks the header and takes the size; the first
// paint, frame query or start of the animation decodes the data into full-size bitmaps, each with
// a transparent key colour. Painting draws one of these stored bitmaps, and a timer moves the
// current index once through the list and stops at the last frame. The frames, their delays, the
// index and the timer are kept together in one private structure, beside the resource still
// waiting to be decoded.
struct AnimatedImage::Impl {
    const Resource* pending = nullptr; // loaded by name, not decoded yet
    std::vector<Bitmap> frames;
    std::vector<unsigned> delays; // ms
    int current = 0;
    bool animate = false;
    std::unique_ptr<Timer> timer;
};

namespace {

struct Reader {
    std::span<const std::uint8_t> data;
    std::size_t pos = 0;
};

// Hands giflib at most what is left: with 10 bytes remaining, a request for 256 copies 10 and
// returns 10, and at the end it returns 0. A negative count is raised to 0 before the conversion,
// which would otherwise make it huge.
int readGif(GifFileType* gif, GifByteType* buf, int n)
{
    auto* r = static_cast<Reader*>(gif->UserData);
    const std::size_t k = std::min<std::size_t>(std::size_t(std::max(n, 0)), r->data.size() - r->pos);
    std::memcpy(buf, r->data.data() + r->pos, k);
    r->pos += k;
    return int(k);
}

} // namespace

AnimatedImage::AnimatedImage(Container& parent) : Control(parent), impl_(std::make_unique<Impl>()) {}

AnimatedImage::~AnimatedImage() = default;

bool AnimatedImage::load(std::string_view gifResourceName)
{
    // A missing resource or a bad header returns before anything is changed, so the picture shown
    // so far stays.
    const Resource* r = findResource(ResourceType::AnimatedPicture, gifResourceName);
    // The logical screen size from the header; the frames are unpacked and decoded when first
    // needed.
    if (r == nullptr || r->head.size() < 13 || std::memcmp(r->head.data(), "GIF8", 4) != 0) return false;
    const int w = r->head[6] | (r->head[7] << 8), h = r->head[8] | (r->head[9] << 8);
    if (w <= 0 || h <= 0) return false;
    impl_->frames.clear();
    impl_->delays.clear();
    impl_->current = 0;
    impl_->pending = r;
    setSizeInternal(w, h);
    invalidate();
    return true;
}

void AnimatedImage::decodePending() const
{
    const Resource* r = impl_->pending;
    if (!r) return;
    // Cleared before decoding, so that data giflib rejects is tried once and not again at each
    // paint. The resource bytes may go afterwards because the frames hold their own pixels.
    impl_->pending = nullptr;
    // Decoding is a change of the picture's storage, not of what it shows.
    if (const_cast<AnimatedImage*>(this)->loadGif(resourceBytes(*r))) releaseResource(*r);
}

bool AnimatedImage::loadGif(std::span<const std::uint8_t> data)
{
    impl_->pending = nullptr;
    // giflib keeps a pointer to this local through its user data, so the file has to be closed
    // before the function returns.
    Reader reader{data};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readGif, &error);
    if (!gif) return false;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || gif->SWidth <= 0 || gif->SHeight <= 0) {
        DGifCloseFile(gif, &error);
        return false;
    }
    const int w = gif->SWidth, h = gif->SHeight;
    // The picture so far: colours and whether each pixel is covered.
    std::vector<std::uint8_t> pix(std::size_t(w) * std::size_t(h) * 3, 0);
    std::vector<std::uint8_t> covered(std::size_t(w) * std::size_t(h), 0);
    std::vector<Bitmap> frames;
    std::vector<unsigned> delays;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& img = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
        const int fl = img.ImageDesc.Left, ft = img.ImageDesc.Top;
        const int fw = img.ImageDesc.Width, fh = img.ImageDesc.Height;
        const std::vector<std::uint8_t> savedRgb =
            gcb.DisposalMode == DISPOSE_PREVIOUS ? pix : std::vector<std::uint8_t>{};
        const std::vector<std::uint8_t> savedCovered =
            gcb.DisposalMode == DISPOSE_PREVIOUS ? covered : std::vector<std::uint8_t>{};
        if (map) {
            for (int y = 0; y < fh; ++y) {
                const int sy = ft + y;
                if (sy < 0 || sy >= h) continue;
                for (int x = 0; x < fw; ++x) {
                    const int sx = fl + x;
                    if (sx < 0 || sx >= w) continue;
                    const int index = img.RasterBits[std::size_t(y) * std::size_t(fw) + std::size_t(x)];
                    // A skipped pixel keeps what the earlier frames left there; that covers the
                    // transparent index and an index past the end of the colour table.
                    if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
                    const GifColorType c = map->Colors[index];
                    const std::size_t at = std::size_t(sy) * std::size_t(w) + std::size_t(sx);
                    pix[at * 3] = c.Blue;
                    pix[at * 3 + 1] = c.Green;
                    pix[at * 3 + 2] = c.Red;
                    covered[at] = 1;
                }
            }
        }
        // A key colour that no covered pixel of this frame has.
        std::set<Color> used;
        for (std::size_t k = 0; k < covered.size(); ++k)
            if (covered[k]) used.insert(rgb(pix[k * 3 + 2], pix[k * 3 + 1], pix[k * 3]));
        // If a covered pixel already has this colour, the next one tried is 0x00FF0200, and so on
        // within 24 bits.
        Color key = 0x00FF00FF;
        while (used.count(key)) key = (key + 0x000101) & 0x00FFFFFF;
        Bitmap frame(w, h, key);
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = frame.scanLine(y);
            for (int x = 0; x < w; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(w) + std::size_t(x);
                if (covered[at]) std::memcpy(row + x * 3, &pix[at * 3], 3);
            }
        }
        frame.setTransparentColor(key);
        frame.setTransparent(true);
        frames.push_back(std::move(frame));
        // GIF delays count hundredths of a second: 7 becomes 70 ms, while 0 becomes 100 ms.
        delays.push_back(gcb.DelayTime > 0 ? unsigned(gcb.DelayTime) * 10u : 100u);
        // Disposal before the next frame.
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            // Clearing the flags is enough: the old colours stay in pix, but they are read only
            // where covered is set.
            for (int y = std::max(0, ft); y < std::min(h, ft + fh); ++y)
                for (int x = std::max(0, fl); x < std::min(w, fl + fw); ++x)
                    covered[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 0;
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
            pix = savedRgb;
            covered = savedCovered;
        }
    }
    DGifCloseFile(gif, &error);
    impl_->frames = std::move(frames);
    impl_->delays = std::move(delays);
    impl_->current = 0;
    setSizeInternal(w, h);
    if (impl_->animate) {
        // setAnimate returns at once when the state is unchanged, so the flag is dropped first to
        // make the new frames start from 0.
        impl_->animate = false;
        setAnimate(true);
    }
    invalidate();
    return true;
}

bool AnimatedImage::animate() const { return impl_->animate; }

// The flag stays on after the last frame, so playing again takes a call with false and then one
// with true. Switching off leaves the current frame on show.
void AnimatedImage::setAnimate(bool on)
{
    Impl& m = *impl_;
    if (m.animate == on) return;
    if (on) decodePending();
    m.animate = on;
    if (!m.timer) m.timer = std::make_unique<Timer>();
    if (!on) {
        m.timer->setInterval(0);
        return;
    }
    m.current = 0;
    invalidate();
    if (m.frames.size() < 2) return;
    m.timer->onTimer = [this] {
        Impl& k = *impl_;
        if (k.current + 1 >= int(k.frames.size())) {
            k.timer->setInterval(0); // played once: the last frame stays
            return;
        }
        ++k.current;
        invalidate();
        // With delays of 100, 100 and 200 ms the first tick shows frame 1 and leaves the timer
        // alone, the second shows frame 2 and stops it; the last delay goes unused.
        const unsigned next = k.delays[std::size_t(k.current)];
        if (k.current + 1 >= int(k.frames.size()))
            k.timer->setInterval(0);
        else if (next != k.timer->interval()) {
            k.timer->setInterval(0);
            k.timer->setInterval(next);
        }
    };
    m.timer->setInterval(0);
    m.timer->setInterval(m.delays[0]);
}

int AnimatedImage::frameCount() const
{
    decodePending();
    return int(impl_->frames.size());
}
int AnimatedImage::currentFrame() const { return impl_->current; }

// An index outside the list makes at() throw std::out_of_range, and with no frames decoded that is
// any index.
const Bitmap& AnimatedImage::frame(int i) const
{
    decodePending();
    return impl_->frames.at(std::size_t(i));
}

void AnimatedImage::paint(Canvas& canvas)
{
    decodePending();
    if (impl_->frames.empty()) return;
    canvas.draw(0, 0, impl_->frames[std::size_t(impl_->current)]);
}

} // namespace platform
