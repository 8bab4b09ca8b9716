#include "platform/engine.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include "platform/assets_load.h"
#include "platform/audio.h"
#include "platform/data_dir.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/error.h"
#include "platform/ini.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/window.h"
#include "tb/asset_ids.h"

namespace tb {

GameHooks& game_hooks() {
    static GameHooks hooks;
    return hooks;
}

struct Engine::Media {
    Mixer mixer;
    InputDevices input;
    Renderer renderer;
    std::unique_ptr<Window> window;
    // Sounds started between two steps (a room entered or instances placed from
    // outside the step) belong to the step that follows.
    size_t started_by_last_step = 0;
    std::vector<int> started_before_step;
};

Engine::Engine() = default;

Engine::~Engine() {
    // Instances first (their clean-up may stop sounds), then the media.
    world_.reset();
    if (media_) {
        media_->mixer.stop_all();
        media_->renderer.attach_window(nullptr);
    }
    media_.reset();
}

std::string Engine::executable_dir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir;
}

namespace {

// How far a layer of this parallax lies from its room place, at whole room units of
// its own, so a scrolling layer's pixels stay as sharp as a fixed one's.
double parallax_shift(double cam, double parallax) { return parallax == 1 ? 0 : cam - std::round(cam * parallax); }

}  // namespace

ShownLayer room_layer_shown_at(const Layer& layer, double cam_x, double cam_y) {
    const auto* src = static_cast<const RoomLayer*>(layer.source);
    if (!src) return {nullptr, layer.x, layer.y};
    return {src, layer.x + parallax_shift(cam_x, src->parallax_x), layer.y + parallax_shift(cam_y, src->parallax_y)};
}

namespace {

struct Area {
    double x, y, w, h;
};

std::pair<double, double> parallax_of(const Layer& layer) {
    const auto* src = static_cast<const RoomLayer*>(layer.source);
    return src ? std::pair(src->parallax_x, src->parallax_y) : std::pair(1.0, 1.0);
}

// Tiles, images and backgrounds of a room layer, as far as they show in the area.
void draw_room_layer(const ShownLayer& layer, const Area& area) {
    const RoomLayer* src = layer.src;
    if (!src) return;
    if (src->kind == RoomLayer::Kind::tiles) {
        if (src->tile_w <= 0 || src->tile_h <= 0) return;
        const int c0 = std::max(0, int(std::floor((area.x - layer.x) / src->tile_w)));
        const int r0 = std::max(0, int(std::floor((area.y - layer.y) / src->tile_h)));
        const int c1 = std::min(src->columns - 1, int(std::floor((area.x + area.w - layer.x) / src->tile_w)));
        const int r1 = std::min(src->rows - 1, int(std::floor((area.y + area.h - layer.y) / src->tile_h)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const int id = src->tiles[size_t(r) * src->columns + c];
                if (id > 0)
                    draw_sprite(src->tileset_sprite, id - 1, layer.x + c * src->tile_w, layer.y + r * src->tile_h);
            }
        return;
    }
    if (src->kind == RoomLayer::Kind::background && src->sprite < 0) {
        draw_rectangle_color(area.x, area.y, area.x + area.w, area.y + area.h, src->colour, src->colour, src->colour,
                             src->colour, false);
        return;
    }
    const SpriteAsset* s = sprite_asset(src->sprite);
    if (!s || s->width <= 0 || s->height <= 0) return;
    // Repeating images tile from the layer's offset across the area.
    double x0 = layer.x, y0 = layer.y;
    double x1 = layer.x, y1 = layer.y;
    if (src->hrepeat) {
        x0 = layer.x + std::floor((area.x - layer.x) / s->width) * s->width;
        x1 = area.x + area.w;
    }
    if (src->vrepeat) {
        y0 = layer.y + std::floor((area.y - layer.y) / s->height) * s->height;
        y1 = area.y + area.h;
    }
    for (double y = y0; y <= y1; y += s->height)
        for (double x = x0; x <= x1; x += s->width) draw_sprite(src->sprite, 0, x, y);
}

// Layers with nothing drawn between them. The room's layers never change while it
// runs, so its deepest ones, drawn first, come from the renderer's backdrop: a plane
// for each run of layers that move together, shifted as the camera moves.
void draw_room_layers(Renderer& r, const World& world, std::span<const Layer* const> run) {
    const Camera& cam = world.camera;
    auto draw_directly = [&] {
        for (const Layer* l : run)
            draw_room_layer(room_layer_shown_at(*l, cam.x, cam.y), Area{cam.x, cam.y, cam.w, cam.h});
    };
    if (!r.can_take_backdrop()) return draw_directly();
    std::vector<Renderer::BackdropPlane> planes;
    for (size_t i = 0; i < run.size();) {
        size_t end = i + 1;
        while (end < run.size() && parallax_of(*run[end]) == parallax_of(*run[i])) ++end;
        const auto part = run.subspan(i, end - i);
        const auto [px, py] = parallax_of(*run[i]);
        Renderer::BackdropPlane plane;
        plane.x = parallax_shift(cam.x, px), plane.y = parallax_shift(cam.y, py);
        for (const Layer* l : part) plane.key.push_back({l->source, l->x, l->y});
        plane.paint = [part](double x, double y, double w, double h) {
            for (const Layer* l : part) draw_room_layer(room_layer_shown_at(*l, 0, 0), Area{x, y, w, h});
        };
        planes.push_back(std::move(plane));
        i = end;
    }
    if (!r.draw_backdrop(planes)) draw_directly();
}

}  // namespace

CodeAssets built_in_assets() {
    return {code_assets::objects, code_assets::sprites, code_assets::sounds, code_assets::rooms};
}

std::string Engine::load(const EngineOptions& options) {
    options_ = options;
    const DataSearch found = find_data_dir(options_.data_dir, std::getenv(kDataDirVariable), executable_dir());
    if (found.dir.empty()) return found.error;
    options_.data_dir = found.dir;
    // Messages name the file by its whole path, so a player knows which folder was read.
    const auto in_data = [&](const LoadError& err) {
        return message_line((std::filesystem::path(options_.data_dir) / err.file).string() + ": " + err.message);
    };
    if (auto err = load_assets(options_.data_dir, assets_)) return in_data(*err);
    if (auto err = check_code_assets(assets_, built_in_assets())) return in_data(*err);
    if (std::string err = objects_.build(assets_.objects, ClassRegistry::global()); !err.empty())
        return message_line(options_.data_dir + "/objects.json: " + err);
    if (!options_.config_dir.empty()) set_config_dir(options_.config_dir);

    media_ = std::make_unique<Media>();
    world_ = std::make_unique<World>(objects_, &assets_);
    rt_.assets = &assets_;
    rt_.world = world_.get();
    rt_.renderer = &media_->renderer;
    rt_.mixer = &media_->mixer;
    rt_.input = &media_->input;
    rt_.headless = options_.headless;
    scope_ = std::make_unique<RuntimeScope>(rt_);
    media_->renderer.set_font_folder(options_.font_dir);
    media_->renderer.set_data_folder(options_.data_dir);

    if (options_.seed) {
        world_->fixed_seed = options_.seed;
        world_->rng.seed_with(*options_.seed);
    }
    if (!options_.headless) {
        media_->window = std::make_unique<Window>("Tenebrix");
        set_window_icon(media_->window->sdl_window(),
                        (std::filesystem::path(options_.data_dir) / kWindowIcon).string());
        media_->renderer.attach_window(media_->window.get());
        std::string audio_error;
        if (!media_->mixer.open_device(&audio_error))
            SDL_Log("no audio device, playing silent: %s", audio_error.c_str());
        media_->input.open_connected_pads();
    }

    Media* m = media_.get();
    world_->draw_hooks.begin_frame = [m](const World& w) {
        const RoomAsset* room = w.assets() ? w.assets()->room(w.room()) : nullptr;
        m->renderer.begin_frame(room ? room->background : 0);
        m->renderer.set_view(w.camera.x, w.camera.y, w.camera.w, w.camera.h);
    };
    world_->draw_hooks.draw_layers = [m](const World& w, std::span<const Layer* const> run) {
        draw_room_layers(m->renderer, w, run);
    };
    world_->draw_hooks.begin_gui = [m](const World&) { m->renderer.begin_gui(); };
    world_->draw_hooks.end_frame = [m](const World&) { m->renderer.end_frame(); };
    world_->before_step = [m] {
        m->input.begin_step();
        std::vector<int> started = m->mixer.started();
        started.erase(started.begin(),
                      started.begin() + std::ptrdiff_t(std::min(m->started_by_last_step, started.size())));
        m->started_before_step = std::move(started);
        m->mixer.begin_step();
        // A step cut short by a room change draws nothing: it shows none of the last step's texts.
        m->renderer.forget_texts();
    };
    world_->after_step = [m] {
        m->started_by_last_step = m->mixer.started().size();
        m->mixer.advance_step();
    };
    return {};
}

void Engine::start() {
    // The game starts in the room the room order lists first, the start-up room.
    if (!assets_.room(assets_.first_room)) fatal("the data holds no room");
    world_->start(assets_.first_room);
}

nlohmann::json Engine::sounds_started() const {
    nlohmann::json out = nlohmann::json::array();
    if (!media_) return out;
    auto add = [&](int n) {
        const SoundAsset* s = assets_.sound(n);
        out.push_back(s ? s->name : std::to_string(n));
    };
    for (int n : media_->started_before_step) add(n);
    for (int n : media_->mixer.started()) add(n);
    return out;
}

nlohmann::json Engine::texts_drawn() const {
    nlohmann::json out = nlohmann::json::array();
    if (!media_) return out;
    for (const auto& t : media_->renderer.texts())
        out.push_back({{"text", t.text}, {"x", t.x}, {"y", t.y}, {"colour", t.colour}, {"gui", t.gui}});
    return out;
}

nlohmann::json Engine::globals() const {
    nlohmann::json out = nlohmann::json::object();
    if (game_hooks().dump_globals && world_) game_hooks().dump_globals(*world_, out);
    return out;
}

}  // namespace tb
