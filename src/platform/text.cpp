#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <vector>

namespace tb {
namespace {

// A font file's bytes, mapped into memory once: the fonts read their glyphs from there
// as they go (the font library's own file reading seeks and reads a few bytes at a
// time, tens of thousands of calls for the game's font), and only the pages read take
// memory, a small part of a font of many scripts.
class FontFile {
public:
    explicit FontFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* at = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                data_ = at;
                size_ = size_t(st.st_size);
            }
        }
        ::close(fd);
    }
    ~FontFile() {
        if (data_) ::munmap(data_, size_);
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    bool ok() const { return data_ != nullptr; }
    SDL_RWops* read() const { return SDL_RWFromConstMem(data_, int(std::min<size_t>(size_, INT32_MAX))); }

private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace

struct FontSet::Impl {
    std::vector<TTF_Font*> fonts;
    std::map<std::string, std::unique_ptr<FontFile>> files;  // live as long as the fonts
    // Null for FontId::none (-1) and for an id past the end, so callers test the pointer before
    // they use it.
    TTF_Font* get(FontId id) const {
        int i = static_cast<int>(id);
        return i >= 0 && i < int(fonts.size()) ? fonts[i] : nullptr;
    }
};

FontSet::FontSet() : impl_(std::make_unique<Impl>()) {
    // Reference-counted by SDL_ttf, so several sets (tests) may coexist.
    if (TTF_Init() != 0) throw FontError(std::string("cannot start the font library: ") + TTF_GetError());
}

FontSet::~FontSet() {
    // Fonts are closed before TTF_Quit, which may shut down the library they belong to.
    for (TTF_Font* f : impl_->fonts) TTF_CloseFont(f);
    TTF_Quit();
}

std::string FontSet::path_of(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_absolute()) return file;
    if (!folder_.empty()) return (std::filesystem::path(folder_) / p).string();
    char* base = SDL_GetBasePath();
    std::string out = base ? (std::filesystem::path(base) / p).string() : file;
    SDL_free(base);
    if (!data_folder_.empty() && !std::filesystem::exists(out)) {
        std::string installed = (std::filesystem::path(data_folder_) / p).string();
        if (std::filesystem::exists(installed)) return installed;
    }
    return out;
}

FontId FontSet::add(const std::string& file, int size) {
    std::string path = path_of(file);
    if (!std::filesystem::exists(path)) {
        const bool looked_in_data =
            folder_.empty() && !data_folder_.empty() && std::filesystem::path(file).is_relative();
        throw FontError(
            "font file \"" + path + "\" is missing" +
            (looked_in_data ? ", and so is \"" + (std::filesystem::path(data_folder_) / file).string() + "\"" : ""));
    }
    auto kept = impl_->files.find(path);
    if (kept == impl_->files.end()) {
        auto mapped = std::make_unique<FontFile>(path);
        if (!mapped->ok()) throw FontError("font file \"" + path + "\" cannot be read");
        kept = impl_->files.emplace(path, std::move(mapped)).first;
    }
    SDL_RWops* rw = kept->second->read();
    // 96 dots per inch: a scalable font then gets the pixel size the size asks for.
    TTF_Font* f = rw ? TTF_OpenFontDPIRW(rw, 1, size > 0 ? size : 1, 96, 96) : nullptr;
    if (!f) throw FontError("font file \"" + path + "\" cannot be read as a font: " + TTF_GetError());
    impl_->fonts.push_back(f);
    return static_cast<FontId>(int(impl_->fonts.size()) - 1);
}

bool FontSet::valid(FontId font) const { return impl_->get(font) != nullptr; }

Image FontSet::render(FontId font, const std::string& utf8) const {
    Image img;
    TTF_Font* f = impl_->get(font);
    if (!f || utf8.empty()) return img;
    // Solid rendering: an 8-bit surface whose index 0 is the background, so each
    // pixel is either glyph or not and the text keeps its hard edges.
    SDL_Surface* s = TTF_RenderUTF8_Solid(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return img;
    img.w = s->w;
    img.h = s->h;
    img.rgba.assign(size_t(img.w) * img.h * 4, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart, which can be more than the width because of padding.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x] != 0) {
                uint8_t* p = &img.rgba[(size_t(y) * img.w + x) * 4];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

bool FontSet::has_glyph(FontId font, char32_t c) const {
    TTF_Font* f = impl_->get(font);
    return f && TTF_GlyphIsProvided32(f, Uint32(c)) != 0;
}

int FontSet::line_height(FontId font) const {
    TTF_Font* f = impl_->get(font);
    return f ? TTF_FontHeight(f) : 0;
}

}  // namespace tb
