/*
 * Turns a data folder's JSON manifests, Tiled maps, PNG strips and sound files into one Assets
 * object, or into a LoadError that names the file and what is wrong in it. load_assets runs a
 * Loader, which takes sprites, sounds, objects and rooms in that order, because objects look up
 * sprite numbers and rooms look up both. Each JSON file goes through read_json, which builds the
 * document under size limits, and is then read through Node, whose getters check type and range
 * and carry the path used in messages. A failed check throws a Fault, and Loader::run pairs it
 * with the file being read at that moment. DecodesAhead decodes media on worker threads while the
 * loader's own thread still reads, checks and enters each asset in manifest order. The caller's
 * Assets is assigned after everything has loaded, so a failure leaves it as it was.
 */
#include "platform/assets_load.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <initializer_list>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>
#include "platform/image_decode.h"
#include "platform/parent_chains.h"
#include "platform/sound_decode.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Asset numbers index the tables directly, so a stray huge number must not
// make a huge table.
constexpr int kMaxNumber = 65535;
// Objects are accepted from a layer of this name alone, and its place among the layers decides
// which of them get a default depth behind the actors and which in front.
constexpr const char* kInstancesLayer = "instances";
// What a data file may hold. Far beyond the game's own data, near enough that a
// broken file cannot make the loader take gigabytes or overflow its stack.
constexpr uintmax_t kMaxJsonBytes = 16u << 20, kMaxMediaBytes = 64u << 20;
constexpr int kMaxJsonDepth = 32;  // nested arrays and objects
// Values of all kinds in one JSON file: each costs the loader tens of bytes
// (an empty array more than its two characters), so a file of tiny values
// could otherwise take hundreds of MiB. The game's largest room holds 23,000.
constexpr size_t kMaxJsonValues = size_t(1) << 19;
constexpr int kMaxGroupDepth = 8;    // group layers inside group layers
constexpr int kMaxRoomSide = 65536;  // pixels
// Positions, offsets and sizes in a room, and scales of what it places: kept
// well inside what an int holds, wherever the game rounds them.
constexpr double kMaxCoordinate = 1e6, kMaxScale = 1000;
// A layer's parallax factor, its groups' multiplied in: far past any sky's pace.
constexpr double kMaxParallax = 100;

// A fault in the file being read; load_assets turns it into a LoadError.
struct Fault {
    std::string message;
};

// Media files (the sprites' strips, the sounds) decoded on a few threads ahead of the
// loader, which still reads, checks and takes each in the manifest's order: a decode
// depends on the file's bytes alone, so what is loaded and the first fault named stay
// as they were one by one. Decoding is most of the start-up.
template <class Decoded>
class DecodesAhead {
public:
    struct Result {
        std::optional<std::string> fault;
        Decoded decoded;
    };
    using Decode = std::optional<std::string> (*)(const std::vector<uint8_t>&, Decoded&);

    // Fills the job list completely before a thread starts. jobs_ is not resized afterwards, so
    // the references that workers and take() hold to its elements stay valid.
    DecodesAhead(std::vector<fs::path> paths, uintmax_t most, Decode decode)
        : most_(most), decode_(decode), jobs_(paths.size()) {
        for (size_t i = 0; i < paths.size(); ++i) {
            jobs_[i].path = std::move(paths[i]);
            // emplace keeps the first index if a path comes twice, so take() finds the earliest
            // job for it.
            first_.emplace(jobs_[i].path.string(), i);
        }
        // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. With
        // 8 cores and 2 files this gives 2 threads; with no files it gives 0, and nothing is
        // started.
        const size_t threads = std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()), jobs_.size()});
#ifdef __GLIBC__
        // The threads allocate from the one heap the game's thread uses, which reuses
        // what they let go of (files, whole strips); in heaps of their own it would stay
        // taken between the frames they made, a few MiB for good.
        if (threads > 0) mallopt(M_ARENA_MAX, 1);
#endif
        // Started last, when the members that work() uses exist: workers_ is declared after them,
        // so they are constructed before it.
        for (size_t t = 0; t < threads; ++t) workers_.emplace_back([this] { work(); });
    }
    // Also runs when a Fault unwinds through the loading function. Workers finish the job in hand
    // and start no new one.
    ~DecodesAhead() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // The lock is released before joining, because a worker needs the mutex to mark its job
        // done and to see stop_.
        for (std::thread& w : workers_) w.join();
    }
    DecodesAhead(const DecodesAhead&) = delete;
    DecodesAhead& operator=(const DecodesAhead&) = delete;

    // The decode made ahead of the file at `path` if it was made of these very bytes.
    std::optional<Result> take(const fs::path& path, const std::vector<uint8_t>& bytes) {
        // An unknown path is no fault: named_files leaves some entries out, and the caller then
        // decodes the file itself.
        auto found = first_.find(path.string());
        if (found == first_.end()) return std::nullopt;
        Job& job = jobs_[found->second];
        // The result is moved out below, so the path is forgotten first; a second entry naming the
        // same file gets nullopt and is decoded by the caller.
        first_.erase(found);
        std::unique_lock lock(mutex_);
        // Workers take jobs in list order and stop_ is set in the destructor alone, so a job not
        // yet begun will still be reached and this wait ends.
        done_.wait(lock, [&] { return job.done; });
        // The worker read the file separately from the loader. If the two reads differ, or the
        // worker could not read it, the result is dropped and the caller works from its own bytes.
        if (!job.read || job.bytes != bytes) return std::nullopt;
        return std::move(job.result);
    }

private:
    // One file's work. The worker that picked it fills it without the lock; after `done` is set
    // under the lock, the loader's thread may read it.
    struct Job {
        fs::path path;
        bool done = false, read = false;
        std::vector<uint8_t> bytes;
        Result result;
    };

    // Each worker's loop: pick the next index under the lock, read and decode without it, then
    // publish under it. Holding the lock while decoding would make the threads take turns.
    void work() {
        for (;;) {
            size_t i;
            {
                std::lock_guard lock(mutex_);
                if (stop_ || next_ == jobs_.size()) return;
                i = next_++;
            }
            Job& job = jobs_[i];
            std::error_code ec;
            const uintmax_t size = fs::file_size(job.path, ec);
            // A file that is missing, too large or not regular is skipped silently with `read`
            // left false. The loader meets the same file in its turn and reports it from there.
            if (!ec && size <= most_ && fs::is_regular_file(job.path, ec)) {
                std::ifstream in(job.path, std::ios::binary);
                job.bytes.resize(size_t(size));
                in.read(reinterpret_cast<char*>(job.bytes.data()), std::streamsize(size));
                job.read = in && in.gcount() == std::streamsize(size);
                if (job.read) job.result.fault = decode_(job.bytes, job.result.decoded);
            }
            // Setting `done` under the mutex makes the bytes and result written above visible to
            // take(), and keeps the wake-up from slipping between its check and its wait.
            std::lock_guard lock(mutex_);
            job.done = true;
            done_.notify_all();
        }
    }

    const uintmax_t most_;
    const Decode decode_;
    std::vector<Job> jobs_;
    std::map<std::string, size_t> first_;  // the job of each path, until taken; the loader's thread only
    std::mutex mutex_;
    std::condition_variable done_;
    size_t next_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

// The files a manifest's entries name in `field`, as far as they look like names inside
// `folder`: only a guess, for decoding ahead; the entries are checked as they are taken.
std::vector<fs::path> named_files(const json& doc, const char* list, const char* field, const fs::path& folder,
                                  const char* skip_if = nullptr) {
    std::vector<fs::path> files;
    std::set<fs::path> seen;  // a file named twice is decoded ahead once
    // The document has not been checked yet, so a wrong shape here yields no files instead of a
    // fault; entries() names the fault later.
    const auto entries = doc.is_object() ? doc.find(list) : doc.end();
    if (entries == doc.end() || !entries->is_array()) return files;
    for (const json& e : *entries) {
        if (!e.is_object()) continue;
        const auto name = e.find(field);
        if (name == e.end() || !name->is_string()) continue;
        // With skip_if "music", an entry is left out if the field is there and is anything but
        // false; an absent field or false keeps the entry.
        if (const auto skip = skip_if ? e.find(skip_if) : e.end(); skip != e.end() && *skip != false) continue;
        const fs::path rel(name->get<std::string>());
        if (!rel.empty() && rel.is_relative() && std::find(rel.begin(), rel.end(), "..") == rel.end() &&
            seen.insert(folder / rel).second)
            files.push_back(folder / rel);
    }
    return files;
}

// Throws out of whatever is being read. The file's name is not part of the message, since run()
// adds the one last given to begin().
[[noreturn]] void fail(std::string message) { throw Fault{std::move(message)}; }

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

// A value for a message. Arrays and objects are named, not printed: one may
// nest as deep as the file lets it.
std::string shown(const json& v) {
    if (v.is_array()) return v.empty() ? "[]" : "an array";
    if (v.is_object()) return v.empty() ? "{}" : "an object";
    // A string cut short may end inside a character: replaced, not thrown over.
    std::string s =
        v.is_string()
            ? json(v.get_ref<const std::string&>().substr(0, 40)).dump(-1, ' ', false, json::error_handler_t::replace)
            : v.dump();
    // The quotes count too: a text of 50 letters is cut to 40, becomes 42 characters once quoted,
    // and ends as the first 37 of those plus three dots.
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Whole numbers print without a fraction, so the limit 1e6 reads "1000000"; 0.5 goes through the
// JSON printer. The 1e15 bound keeps the cast to long long in range.
std::string number_text(double d) {
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    return json(d).dump();
}

// A JSON value together with the path that names it in messages.
class Node {
public:
    Node(const json& v, std::string where) : v_(v), where_(std::move(where)) {}

    const json& value() const { return v_; }
    const std::string& where() const { return where_; }
    bool is_null() const { return v_.is_null(); }

    // Ends every type and range check with the same sentence, such as: map.width: expected an
    // integer from 1 to 4096, found "wide".
    [[noreturn]] void bad(const std::string& expected) const {
        fail(where_ + ": expected " + expected + ", found " + shown(v_));
    }

    // Unlike find() and at(), this answers false for a value that is not an object instead of
    // failing.
    bool has(const char* key) const { return v_.is_object() && v_.contains(key); }
    Node at(const char* key) const {
        if (!v_.is_object()) bad("an object");
        auto it = v_.find(key);
        if (it == v_.end()) fail(where_ + ": field " + in_quotes(key) + " is missing");
        return Node(*it, where_ + "." + key);
    }
    // Absence gives nullopt, but a field that is present and null gives a Node holding null, which
    // the typed getters then refuse.
    std::optional<Node> find(const char* key) const {
        if (!v_.is_object()) bad("an object");
        auto it = v_.find(key);
        if (it == v_.end()) return std::nullopt;
        return Node(*it, where_ + "." + key);
    }
    // Fails on a field not listed, so that a misspelt optional field is not silently ignored.
    void only(std::initializer_list<const char*> keys) const {
        // Checked before the loop because iterating a value that is not an object would not give
        // field names.
        if (!v_.is_object()) bad("an object");
        for (auto it = v_.begin(); it != v_.end(); ++it)
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
                fail(where_ + ": unknown field " + in_quotes(it.key()));
    }

    // The elements are named by position, such as sprites[2], and still refer to the document,
    // which has to outlive them.
    std::vector<Node> items() const {
        if (!v_.is_array()) bad("an array");
        std::vector<Node> out;
        out.reserve(v_.size());
        for (size_t i = 0; i < v_.size(); ++i) out.emplace_back(v_[i], where_ + "[" + std::to_string(i) + "]");
        return out;
    }

    double number() const {
        if (!v_.is_number()) bad("a number");
        double d = v_.get<double>();
        if (!std::isfinite(d)) bad("a finite number");
        return d;
    }
    double number(double lo, double hi) const {
        double d = number();
        if (d < lo || d > hi) bad("a number from " + number_text(lo) + " to " + number_text(hi));
        return d;
    }
    // Accepts any number with a whole value, so 3.0 passes as 3 and 3.5 fails. The range is
    // compared as a double, before the cast, so a value like 1e300 does not reach int().
    int integer(int lo, int hi) const {
        if (!v_.is_number()) bad("an integer");
        double d = v_.get<double>();
        if (d != std::floor(d) || d < lo || d > hi)
            bad("an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
        return int(d);
    }
    std::string string() const {
        if (!v_.is_string()) bad("a string");
        return v_.get<std::string>();
    }
    // Names are keys in the lookup maps, so an empty one is refused here.
    std::string name() const {
        std::string s = string();
        if (s.empty()) bad("a name");
        return s;
    }
    bool boolean() const {
        if (!v_.is_boolean()) bad("true or false");
        return v_.get<bool>();
    }

    // The default stands in for an absent field alone: a field of the wrong type still fails. In
    // the ranged forms below the default itself is not checked against the range.
    double number_or(const char* key, double dflt) const {
        auto n = find(key);
        return n ? n->number() : dflt;
    }
    double number_or(const char* key, double lo, double hi, double dflt) const {
        auto n = find(key);
        return n ? n->number(lo, hi) : dflt;
    }
    int integer_or(const char* key, int lo, int hi, int dflt) const {
        auto n = find(key);
        return n ? n->integer(lo, hi) : dflt;
    }
    bool boolean_or(const char* key, bool dflt) const {
        auto n = find(key);
        return n ? n->boolean() : dflt;
    }
    std::string string_or(const char* key, const std::string& dflt) const {
        auto n = find(key);
        return n ? n->string() : dflt;
    }
    // A name field that may be absent or null: none.
    std::optional<std::string> name_or_null(const char* key) const {
        auto n = find(key);
        // Null counts as none, but an empty string still goes to name() and fails.
        if (!n || n->is_null()) return std::nullopt;
        return n->name();
    }

private:
    // A reference, not a copy: a Node is usable as long as the json it was made from lives, which
    // is why the load functions keep the parsed document in a local variable.
    const json& v_;
    std::string where_;
};

// Where the last byte read of a file lies, for messages; columns count characters.
std::string place_in(const std::vector<uint8_t>& bytes, size_t read) {
    // The count is clamped because a reader may report having gone past the last byte.
    const size_t at = std::min(read, bytes.size());
    size_t line = 1, column = 0;
    for (size_t i = 0; i < at; ++i) {
        if (i > 0 && bytes[i - 1] == '\n') ++line, column = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
        // letter moves the column by one.
        if ((bytes[i] & 0xC0) != 0x80) ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(std::max<size_t>(column, 1));
}

// The JSON library's text without its tag ("[json.exception.parse_error.101]")
// and its own position: the loader names the place as line and column.
std::string library_text(const json::exception& e) {
    std::string what = e.what();
    if (what.rfind("[json.exception.", 0) == 0)
        if (auto at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
    if (what.rfind("parse error", 0) == 0)
        if (auto at = what.find(": "); at != std::string::npos) what.erase(0, at + 2);
    return what;
}

// A file's bytes as the JSON parser reads them, leaving in `at` how far it has
// read, so that a fault found while the document is built can say where.
class TrackedBytes {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Copies share the one cursor that `at` points to. The end iterator holds it too but is not
    // advanced, so the cursor follows the iterator that reads.
    TrackedBytes(const char* p, const char** at) : p_(p), at_(at) {}
    reference operator*() const { return *p_; }
    TrackedBytes& operator++() {
        *at_ = ++p_;
        return *this;
    }
    TrackedBytes operator++(int) {
        TrackedBytes before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedBytes& o) const { return p_ == o.p_; }
    bool operator!=(const TrackedBytes& o) const { return p_ != o.p_; }

private:
    const char* p_;
    const char** at_;
};

// Builds a document in the parser's one pass, refusing on the way what no later
// step should meet: nesting past kMaxJsonDepth, more than kMaxJsonValues values,
// and a field given twice in one object (the library would keep the last without
// a word). Each check costs the same at every value, so reading is linear in the
// file's size.
class DocumentBuilder {
public:
    struct Refusal {
        std::string message;
        size_t offset;  // bytes read when it was found
    };

    // `cursor` is the address of the position that TrackedBytes keeps updating, so refuse() sees
    // the current one. Both pointers must outlive the parse.
    DocumentBuilder(std::string root, const char* first, const char* const* cursor)
        : root_(std::move(root)), first_(first), cursor_(cursor) {}

    json document;
    const std::optional<Refusal>& refusal() const { return refusal_; }

    // The parser's events. Returning false from one of them stops the parse, and refusal_ then
    // holds the reason.
    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(json::number_integer_t v) { return value(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value(v); }
    bool number_float(json::number_float_t v, const std::string&) { return value(v); }
    bool string(std::string& v) { return value(std::move(v)); }
    bool binary(json::binary_t& v) { return value(std::move(v)); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& k) {
        json& object = *open_.back();
        // Has to come before object[k] below, which would create the field and make every name
        // look like a repeat.
        if (object.contains(k)) return refuse(path() + ": field " + in_quotes(k) + " is given twice");
        // Creates the field as null and keeps its address for add() to fill. The library's object
        // is a map whose nodes stay put, so later fields do not move it.
        field_ = &object[k];
        return true;
    }
    // Called by the library for malformed text. The position is the library's count of bytes read,
    // which read_json turns into line and column like any other offset.
    bool parse_error(std::size_t position, const std::string&, const json::exception& e) {
        refusal_ = Refusal{"not valid JSON: " + library_text(e), position};
        return false;
    }

private:
    std::string root_;
    const char* first_;
    const char* const* cursor_;
    std::vector<json*> open_;  // the arrays and objects being filled, outermost first
    // Set by key() and used by the value straight after it. Once a nested container closes, the
    // parent's next value has a key of its own, so an old address is not used again.
    json* field_ = nullptr;    // the value the last key names
    size_t values_ = 0;
    std::optional<Refusal> refusal_;

    bool refuse(std::string message) {
        refusal_ = Refusal{std::move(message), size_t(*cursor_ - first_)};
        return false;
    }

    // Puts a value where the document expects it and returns its final address: the root, the end
    // of the open array, or the field named last.
    json* add(json v) {
        if (open_.empty()) return &(document = std::move(v));
        json& into = *open_.back();
        if (into.is_array()) {
            into.push_back(std::move(v));
            return &into.back();
        }
        return &(*field_ = std::move(v));
    }
    bool counted() {
        // Value 524288 is still accepted and the next one refused. Field names are not counted,
        // since key() does not come through here.
        if (++values_ <= kMaxJsonValues) return true;
        return refuse("holds more than " + std::to_string(kMaxJsonValues) +
                      " values (each number, text, array and object counts)");
    }
    bool value(json v) {
        if (!counted()) return false;
        add(std::move(v));
        return true;
    }
    bool open(json empty) {
        // Tested before the push: with 32 containers already open, the 33rd is refused.
        if (open_.size() >= size_t(kMaxJsonDepth))
            return refuse("nests arrays and objects deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        if (!counted()) return false;
        // The address stays good while the container is open: a parent array receives its next
        // element after this one has closed, so it cannot reallocate in between.
        open_.push_back(add(std::move(empty)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    // The open containers as the loader names entries: objects[3] "o_wall".
    std::string path() const {
        std::string out = root_;
        // Starts at 1 because the outermost container has no index or key; root_ stands for it.
        // With an empty root and objects[0] holding a name, the parts add up to: objects[0]
        // "o_wall".
        for (size_t i = 1; i < open_.size(); ++i) {
            const json& parent = *open_[i - 1];
            if (parent.is_array()) {
                // The open element is the last one pushed, so its index is the size less one.
                out += "[" + std::to_string(parent.size() - 1) + "]";
            } else {
                // An object does not tell which of its fields is open, so it is found by comparing
                // addresses with the one recorded.
                for (auto it = parent.begin(); it != parent.end(); ++it)
                    if (&it.value() == open_[i]) out += (out.empty() ? "" : ".") + it.key();
            }
            // Only objects carry a name, and it is shown if it was read before the fault; a name
            // that comes later in the entry is not known yet.
            if (!open_[i]->is_object()) continue;
            auto name = open_[i]->find("name");
            if (name != open_[i]->end() && name->is_string() && !name->empty())
                out += " " + in_quotes(name->get<std::string>());
        }
        return out.empty() ? "the file" : out;
    }
};

// Parses in one pass. Every refusal, the library's or the builder's, becomes a Fault that starts
// with its line and column.
json read_json(const std::vector<uint8_t>& bytes, const std::string& root) {
    const char* first = reinterpret_cast<const char*>(bytes.data());
    const char* cursor = first;
    DocumentBuilder builder(root, first, &cursor);
    // The returned flag is not needed, because each event that stops the parse records a refusal,
    // which is tested next.
    json::sax_parse(TrackedBytes(first, &cursor), TrackedBytes(first + bytes.size(), &cursor), &builder);
    if (const auto& r = builder.refusal()) fail(place_in(bytes, r->offset) + ": " + r->message);
    return std::move(builder.document);
}

// "#rrggbb" or "#aarrggbb" (Tiled's colours) to the game's blue-green-red integer.
uint32_t parse_colour(const Node& n) {
    // The exact lengths and the hex check leave stoul 6 or 8 digits, so it can neither fail nor
    // overflow 32 bits.
    std::string s = n.string();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        n.bad("a colour \"#rrggbb\" or \"#aarrggbb\"");
    uint32_t argb = uint32_t(std::stoul(s.substr(1), nullptr, 16));
    // The alpha byte of the long form is dropped. "#ff8000" has red 0xff, green 0x80 and blue 0,
    // and gives 0x0080ff.
    uint32_t r = argb >> 16 & 0xff, g = argb >> 8 & 0xff, b = argb & 0xff;
    return r | g << 8 | b << 16;
}

// Tiled's custom properties ([{name, type, value}]) by name; each may be taken once.
class Properties {
public:
    // Checks the whole list up front, so an unknown or repeated property is a fault even if nobody
    // asks for it. An owner without the field simply has no properties.
    Properties(const Node& owner, std::initializer_list<const char*> allowed) : where_(owner.where()) {
        auto list = owner.find("properties");
        if (!list) return;
        for (const Node& p : list->items()) {
            std::string name = p.at("name").name();
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return name == a; }))
                fail(where_ + ": unknown property " + in_quotes(name));
            // The address is that of the value inside the document, not of the temporary Node, so
            // a Properties object must not outlive the document.
            if (!values_.emplace(name, &p.at("value").value()).second)
                fail(p.where() + ": property " + in_quotes(name) + " is given twice");
        }
    }
    std::optional<Node> get(const char* name) const {
        auto it = values_.find(name);
        if (it == values_.end()) return std::nullopt;
        // The new Node names the property instead of its index in the list, so a range fault
        // reads: layer "sky" property "depth": expected...
        return Node(*it->second, where_ + " property " + in_quotes(name));
    }

private:
    std::string where_;
    std::map<std::string, const json*> values_;
};

// A path from a manifest, kept inside the folder it is relative to.
fs::path inside(const fs::path& folder, const Node& n) {
    std::string rel = n.string();
    fs::path p(rel);
    // A path such as "C:x" is not absolute, yet has a root name that would replace the folder when
    // joined, so both are tested.
    if (rel.empty() || p.is_absolute() || p.has_root_name()) n.bad("a file name relative to its folder");
    // Whole parts are compared: "a/../b.png" is refused even though it would end up inside, while
    // "a..b.png" is an ordinary name.
    for (const fs::path& part : p)
        if (part == "..") n.bad("a file name inside its folder");
    return folder / p;
}

// Enters a numbered, named asset into its table, refusing reused numbers and names.
template <class T>
void enter(std::vector<T>& table, std::map<std::string, int>& names, T item, const std::string& where) {
    // Both checks come before any change, so a refused item leaves the table and the name map as
    // they were.
    if (auto it = names.find(item.name); it != names.end())
        fail(where + ": the name " + in_quotes(item.name) + " is already used by number " + std::to_string(it->second));
    int n = item.number;
    // A slot counts as filled when its item carries the slot's own index. Gaps hold default items,
    // so this relies on a default item's number not matching its place.
    if (n < int(table.size()) && table[n].number == n)
        fail(where + ": number " + std::to_string(n) + " is already used by " + in_quotes(table[n].name));
    // The table grows to fit the number: entering 5 into a table of 2 makes 6 slots, with 2 to 4
    // as gaps. References into the table may be invalid afterwards.
    if (n >= int(table.size())) table.resize(size_t(n) + 1);
    // Recorded before the item is moved into the table, while its name is still there to copy.
    names.emplace(item.name, n);
    table[n] = std::move(item);
}

// Carries one load from start to end. It serves for a single run, since success moves the finished
// assets out of it.
class Loader {
public:
    Loader(const std::string& dir, const LoadOptions& opts) : root_(dir), opts_(opts) {}

    // The order matters: a sprite name is resolved to its number when an object or layer is read,
    // and an object name when an instance is.
    std::optional<LoadError> run(Assets& out) {
        try {
            load_sprites();
            load_sounds();
            load_objects();
            load_rooms();
        } catch (const Fault& f) {
            return error(f.message);
        } catch (const json::exception& e) {
            // Catches what the JSON library throws outside the parse. It derives from
            // std::exception, so it has to come before the general handler.
            return error(library_text(e));
        } catch (const std::exception& e) {
            return error(std::string("cannot be loaded: ") + e.what());
        }
        out = std::move(a_);
        return std::nullopt;
    }

private:
    fs::path root_;
    LoadOptions opts_;
    std::string file_;                              // the file being read, for the error
    // Borrowed from a local of load_sprites; null outside it, and also when images are not
    // decoded.
    DecodesAhead<DecodedImage>* strips_ = nullptr;  // while the sprites load
    Assets a_;

    // Gives messages a path relative to the data folder with forward slashes on every platform,
    // such as sprites/sprites.json. It must be called again whenever reading goes back to another
    // file.
    void begin(const fs::path& p) { file_ = p.lexically_relative(root_).generic_string(); }
    LoadError error(const std::string& message) const { return {message_line(file_), message_line(message)}; }

    std::vector<uint8_t> read(const fs::path& p, uintmax_t most) {
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) fail(fs::exists(p, ec) ? "is not a file" : "file not found");
        uintmax_t size = fs::file_size(p, ec);
        if (ec) fail("cannot be read: " + ec.message());
        // Refused before the buffer is allocated, so an oversized file costs no memory. The limit
        // is shown in MiB: 16 << 20 bytes shifted back is 16.
        if (size > most)
            fail("is " + std::to_string(size) + " bytes, more than the " + std::to_string(most >> 20) +
                 " MiB a file of its kind may hold");
        std::ifstream in(p, std::ios::binary);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
        // A file that could not be opened, or that became shorter after its size was taken, ends
        // up here. An empty file passes, as zero bytes were asked for.
        if (!in || in.gcount() != std::streamsize(size)) fail("cannot be read");
        return bytes;
    }

    // `root` names the document in messages ("map"; "" for a manifest, whose
    // entries are named from its one field).
    json parse(const fs::path& p, const std::string& root = "") {
        // Set before reading, so that a missing file is reported under its own name and not under
        // that of the previous one.
        begin(p);
        std::vector<uint8_t> bytes = read(p, kMaxJsonBytes);
        return read_json(bytes, root);
    }
    // The manifest's one array: {"<key>": [...]}.
    std::vector<Node> entries(const json& doc, const char* key) {
        Node top(doc, "the file");
        top.only({key});
        // A fresh Node named by the key alone makes messages read sprites[0] instead of the
        // file.sprites[0]. The items point into `doc`, which the caller has to keep.
        return Node(top.at(key).value(), key).items();
    }

    static std::string named(const Node& n, const std::string& name) { return n.where() + " " + in_quotes(name); }

    // Each entry is checked against the manifest alone, entered in the table, and then has its
    // strip read. Its pixels come from the workers if they have them.
    void load_sprites() {
        fs::path folder = root_ / "sprites";
        fs::path manifest = folder / "sprites.json";
        json doc = parse(manifest);
        // Declared after `doc` and filled only when pixels are wanted. Leaving the function,
        // normally or by a Fault, joins the threads.
        std::optional<DecodesAhead<DecodedImage>> ahead;
        if (opts_.decode_images)
            ahead.emplace(named_files(doc, "sprites", "image", folder), kMaxMediaBytes,
                          [](const std::vector<uint8_t>& bytes, DecodedImage& out) { return decode_png(bytes, out); });
        strips_ = ahead ? &*ahead : nullptr;
        for (const Node& e : entries(doc, "sprites")) {
            // The previous entry's strip made its image the current file, so the manifest is named
            // again before its next entry is checked.
            begin(manifest);
            e.only({"number", "name", "image", "frames", "width", "height", "xorigin", "yorigin", "bbox"});
            SpriteAsset s;
            s.name = e.at("name").name();
            std::string where = named(e, s.name);
            s.number = e.at("number").integer(0, kMaxNumber);
            int frames = e.integer_or("frames", 1, 4096, 1);
            s.width = e.at("width").integer(1, 16384);
            s.height = e.at("height").integer(1, 16384);
            s.xorigin = e.integer_or("xorigin", INT_MIN / 2, INT_MAX / 2, 0);
            s.yorigin = e.integer_or("yorigin", INT_MIN / 2, INT_MAX / 2, 0);
            // The box's edges are inclusive: a sprite 32 wide without a bbox field gets left 0 and
            // right 31.
            s.bbox_left = 0, s.bbox_top = 0, s.bbox_right = s.width - 1, s.bbox_bottom = s.height - 1;
            if (auto box = e.find("bbox")) {
                auto v = box->items();
                if (v.size() != 4) box->bad("[left, top, right, bottom]");
                s.bbox_left = v[0].integer(0, s.width - 1);
                s.bbox_top = v[1].integer(0, s.height - 1);
                // The lower limit is the left edge just read, so a box cannot be inside out. With
                // width 32 and left 4, the right edge may be 4 to 31.
                s.bbox_right = v[2].integer(s.bbox_left, s.width - 1);
                s.bbox_bottom = v[3].integer(s.bbox_top, s.height - 1);
            }
            s.frame_count = frames;
            // Judged from the manifest's numbers, before the image is opened. The 1LL makes the
            // product a long long.
            if (auto fault = image_size_fault(1LL * frames * s.width, s.height))
                fail(where + ": its strip of " + std::to_string(frames) + " frame(s) of " + std::to_string(s.width) +
                     "x" + std::to_string(s.height) + " " + *fault);
            fs::path image = inside(folder, e.at("image"));
            // Kept because the sprite is moved into the table on the next line.
            int number = s.number;
            enter(a_.sprites, a_.sprite_numbers, std::move(s), where);
            // The reference into the table is good for this call, since load_strip enters nothing
            // in it.
            load_strip(a_.sprites[number], image);
        }
        strips_ = nullptr;
    }

    // Checks the strip's size against the manifest, then cuts it into frames that lie side by
    // side.
    void load_strip(SpriteAsset& s, const fs::path& image) {
        int frames = s.frame_count;
        begin(image);
        std::vector<uint8_t> bytes = read(image, kMaxMediaBytes);
        DecodedImage png;
        // This first call serves for the width and height compared below; the pixels come from the
        // decode after that.
        if (auto fault = decode_png(bytes, png, true)) fail(*fault);
        long long want_w = 1LL * frames * s.width;
        if (png.width != want_w || png.height != s.height)
            fail("is " + std::to_string(png.width) + "x" + std::to_string(png.height) + ", but sprite " +
                 in_quotes(s.name) + " needs " + std::to_string(frames) + " frame(s) of " + std::to_string(s.width) +
                 "x" + std::to_string(s.height) + " side by side: " + std::to_string(want_w) + "x" +
                 std::to_string(s.height));
        // Without decoding, the file has still been read and its size checked; the sprite keeps
        // its frame count but no frames.
        if (!opts_.decode_images) return;
        // Uses the worker's result if it was made from these same bytes, and otherwise decodes
        // here. A fault found by a worker is thrown now, in manifest order and under this image's
        // name.
        if (auto made = strips_ ? strips_->take(image, bytes) : std::nullopt) {
            if (made->fault) fail(*made->fault);
            png = std::move(made->decoded);
        } else if (auto fault = decode_png(bytes, png)) {
            fail(*fault);
        }
        s.frames.resize(size_t(frames));
        // A strip of one frame is that frame: kept as decoded, not copied.
        if (frames == 1) {
            s.frames[0] = Image{s.width, s.height, std::move(png.rgba)};
            return;
        }
        for (int f = 0; f < frames; ++f) {
            Image& img = s.frames[size_t(f)];
            img.w = s.width;
            img.h = s.height;
            img.rgba.reserve(size_t(s.width) * s.height * 4);
            for (int y = 0; y < s.height; ++y) {
                // Start of row y of frame f, at 4 bytes a pixel. For frame 2, row 1 of three
                // 16-wide frames, the strip is 48 wide, so it starts at pixel 48 + 32 = 80, byte
                // 320.
                const uint8_t* row = png.rgba.data() + (size_t(y) * png.width + size_t(f) * s.width) * 4;
                img.rgba.insert(img.rgba.end(), row, row + size_t(s.width) * 4);
            }
        }
    }

    // Unlike a sprite, a sound is entered after its file has been read, so a bad file is reported
    // before a reused name or number.
    void load_sounds() {
        fs::path folder = root_ / "sounds";
        fs::path manifest = folder / "sounds.json";
        json doc = parse(manifest);
        // Music that streams is only checked here; the rest is decoded whole.
        std::optional<DecodesAhead<DecodedSound>> ahead;
        if (opts_.decode_sounds)
            ahead.emplace(
                named_files(doc, "sounds", "file", folder, "music"), kMaxMediaBytes,
                [](const std::vector<uint8_t>& bytes, DecodedSound& out) { return decode_sound(bytes, out, false); });
        for (const Node& e : entries(doc, "sounds")) {
            begin(manifest);
            e.only({"number", "name", "file", "music"});
            SoundAsset s;
            s.name = e.at("name").name();
            std::string where = named(e, s.name);
            s.number = e.at("number").integer(0, kMaxNumber);
            s.music = e.boolean_or("music", false);
            fs::path file = inside(folder, e.at("file"));
            begin(file);
            std::vector<uint8_t> bytes = read(file, kMaxMediaBytes);
            // Music streams if sounds are being decoded and its bytes suit it. Other music, and
            // all sounds when decoding is off, take the branch below.
            if (opts_.decode_sounds && s.music && is_streamable_ogg(bytes)) {
                auto stream = std::make_shared<StreamedSound>();
                // The bytes are handed over here, and nothing after this reads them.
                if (auto fault = open_streamed_sound(std::move(bytes), *stream)) fail(*fault);
                s.stream = std::move(stream);
            } else {
                DecodedSound d;
                if (auto made = ahead ? ahead->take(file, bytes) : std::nullopt) {
                    if (made->fault) fail(*made->fault);
                    d = std::move(made->decoded);
                } else if (auto fault = decode_sound(bytes, d, !opts_.decode_sounds)) {
                    fail(*fault);
                }
                s.rate = d.rate;
                s.channels = d.channels;
                s.samples = std::move(d.samples);
            }
            // A reused name or number is a fault of the manifest, not of the sound file just read.
            begin(manifest);
            enter(a_.sounds, a_.sound_numbers, std::move(s), where);
        }
    }

    // Resolves an optional sprite name to its number, with -1 for an absent or null field. An
    // unknown name is a fault, so the sprite table has to be complete by now.
    int sprite_ref(const Node& e, const char* key, const std::string& where) {
        auto name = e.name_or_null(key);
        if (!name) return -1;
        int n = Assets::number_of(a_.sprite_numbers, *name);
        if (n < 0) fail(where + ": " + key + " " + in_quotes(*name) + " is not in sprites/sprites.json");
        return n;
    }

    void load_objects() {
        fs::path manifest = root_ / "objects.json";
        json doc = parse(manifest);
        std::vector<Node> list = entries(doc, "objects");
        // A parent named in the manifest but not looked up yet.
        struct Parent {
            int object;
            std::string name, where;
        };
        std::vector<Parent> parents;
        // Indexed by object number and not by place in the manifest, because first_broken_chain
        // reports a number.
        std::vector<std::string> wheres;  // by number, for the chains' faults
        for (const Node& e : list) {
            e.only({"number", "name", "parent", "sprite", "mask", "depth", "visible", "persistent", "what"});
            if (auto what = e.find("what"); what && !what->value().is_string())
                what->bad("a text");  // for readers only
            ObjectDef o;
            o.name = e.at("name").name();
            std::string where = named(e, o.name);
            o.number = e.at("number").integer(0, kMaxNumber);
            o.sprite = sprite_ref(e, "sprite", where);
            o.mask = sprite_ref(e, "mask", where);
            o.depth = e.number_or("depth", -kMaxCoordinate, kMaxCoordinate, 0);
            o.visible = e.boolean_or("visible", true);
            o.persistent = e.boolean_or("persistent", false);
            // Kept for the second loop, since an object may name a parent that comes later in the
            // manifest.
            if (auto parent = e.name_or_null("parent")) parents.push_back({o.number, *parent, where});
            if (o.number >= int(wheres.size())) wheres.resize(size_t(o.number) + 1);
            wheres[size_t(o.number)] = where;
            // Last, because it moves the object away; its number and name were needed above.
            enter(a_.objects, a_.object_numbers, std::move(o), where);
        }
        // All objects are in the table now, so the order of entries does not matter.
        for (const Parent& p : parents) {
            a_.objects[size_t(p.object)].parent = Assets::number_of(a_.object_numbers, p.name);
            if (a_.objects[size_t(p.object)].parent < 0)
                fail(p.where + ": parent " + in_quotes(p.name) + " is not an object");
        }
        const int count = int(a_.objects.size());
        // Runs after every parent is resolved. The table may have gaps, so the first function
        // tells which numbers hold an object and the second gives each one's parent.
        if (ChainFault f = first_broken_chain(
                count, [&](int n) { return a_.object(n) != nullptr; },
                [&](int n) { return a_.objects[size_t(n)].parent; }))
            fail(wheres[size_t(f.object)] + ": its chain of parents leads back to itself");
    }

    void load_rooms() {
        fs::path folder = root_ / "rooms";
        fs::path manifest = folder / "rooms.json";
        json doc = parse(manifest);
        std::vector<Node> list = entries(doc, "rooms");
        if (list.empty()) fail("rooms: the room table is empty; its first room is where the game starts");
        for (const Node& e : list) {
            // Reading the previous room's map changed the current file.
            begin(manifest);
            e.only({"number", "name", "file"});
            RoomAsset r;
            r.name = e.at("name").name();
            std::string where = named(e, r.name);
            r.number = e.at("number").integer(0, kMaxNumber);
            fs::path file = inside(folder, e.at("file"));
            int number = r.number;
            // The room goes into the table first and its map is then loaded into the slot; the
            // slot stays put, as load_map enters no rooms.
            enter(a_.rooms, a_.room_numbers, std::move(r), where);
            json map = parse(file, "map");
            load_map(a_.rooms[number], Node(map, "map"));
            // The first room in manifest order, not the one with the lowest number.
            if (a_.first_room < 0) a_.first_room = number;
        }
    }

    // --- Tiled maps ---

    struct MapContext {
        RoomAsset& room;
        std::vector<int> firstgids;  // of the map's tilesets, ascending
        int tile_w = 16, tile_h = 16;
        // Turns true when the instances layer is met, which splits the layers into those below it
        // and those above.
        bool have_instances = false;
        // Layers in file order with their explicit depth, if any, and whether
        // they came before the instances layer.
        struct Pending {
            // An index into room.layers and not a pointer, since that vector grows while layers
            // are added.
            size_t layer;
            std::optional<int> depth;
            bool below_instances;
        };
        std::vector<Pending> pending;
    };

    void load_map(RoomAsset& room, const Node& map) {
        // A value other than the default can only come from a field that is there, so at() finds
        // it.
        if (map.string_or("orientation", "orthogonal") != "orthogonal") map.at("orientation").bad("\"orthogonal\"");
        if (map.boolean_or("infinite", false))
            fail(map.where() + ".infinite: infinite maps are not supported; untick Infinite in the map's properties");
        MapContext ctx{room, {}, 16, 16, false, {}};
        ctx.tile_w = map.at("tilewidth").integer(1, 4096);
        ctx.tile_h = map.at("tileheight").integer(1, 4096);
        // Limiting the tile count by the tile size keeps the product in range: tiles of 16 allow
        // 4096 columns, which is 65536 pixels.
        room.width = map.at("width").integer(1, kMaxRoomSide / ctx.tile_w) * ctx.tile_w;
        room.height = map.at("height").integer(1, kMaxRoomSide / ctx.tile_h) * ctx.tile_h;
        if (auto bg = map.find("backgroundcolor")) room.background = parse_colour(*bg);
        Properties props(map, {"speed"});
        if (auto speed = props.get("speed")) room.speed = speed->integer(1, 1000);
        if (auto sets = map.find("tilesets"))
            for (const Node& t : sets->items()) ctx.firstgids.push_back(t.at("firstgid").integer(1, INT_MAX));
        // load_tile_layer searches these with upper_bound, which needs them ascending, and the
        // layers are loaded next.
        std::sort(ctx.firstgids.begin(), ctx.firstgids.end());
        load_layers(ctx, map.at("layers"), {}, 0);
        // Layers without a depth property stack away from the instances layer: those
        // drawn under it behind every object, those over it just in front of the actors.
        int below = 0, above = 0;
        for (auto& p : ctx.pending) below += p.below_instances;
        for (auto& p : ctx.pending) {
            // Three layers below get 1200, 1100 and 1000 in file order; two above get -10 and -20.
            // A layer with its own depth still uses up a step, so giving one layer a depth does
            // not shift the others.
            int depth = p.below_instances ? 1000 + 100 * --below : -10 * ++above;
            room.layers[p.layer].depth = p.depth.value_or(depth);
        }
    }

    // Where a layer lies, its groups' offsets added and their parallax factors multiplied in.
    struct Placing {
        double x = 0, y = 0, parallax_x = 1, parallax_y = 1;
    };

    // Walks the layers in file order and goes into groups, so the room gets one flat list.
    // `groups` is the number of groups around these layers.
    void load_layers(MapContext& ctx, const Node& layers, const Placing& group, int groups) {
        for (const Node& l : layers.items()) {
            std::string type = l.at("type").string();
            std::string name = l.string_or("name", "");
            // The same value under a new name: from here on, messages name the layer itself
            // instead of its index.
            Node layer(l.value(), "layer " + in_quotes(name));
            // A copy for each layer, so one layer's offset does not reach its siblings.
            Placing at = group;
            at.x += layer.number_or("offsetx", -kMaxCoordinate, kMaxCoordinate, 0);
            at.y += layer.number_or("offsety", -kMaxCoordinate, kMaxCoordinate, 0);
            // Each offset may be in range while the sum is not: 600000 in a group and 600000 in
            // its layer are refused. Checking at every level keeps the running sum bounded.
            if (std::fabs(at.x) > kMaxCoordinate || std::fabs(at.y) > kMaxCoordinate)
                fail(layer.where() + ": its offsets and its groups' add up to more than " +
                     number_text(kMaxCoordinate) + " pixels");
            at.parallax_x *= layer.number_or("parallaxx", -kMaxParallax, kMaxParallax, 1);
            at.parallax_y *= layer.number_or("parallaxy", -kMaxParallax, kMaxParallax, 1);
            // The same for the factors: 20 in a group times 20 in its layer makes 400, past the
            // limit of 100.
            if (std::fabs(at.parallax_x) > kMaxParallax || std::fabs(at.parallax_y) > kMaxParallax)
                fail(layer.where() + ": its parallax factors and its groups' multiply to more than " +
                     number_text(kMaxParallax));
            const double x = at.x, y = at.y;
            if (type == "group") {
                // Eight groups may enclose each other; a ninth finds `groups` at 8 and is refused,
                // which bounds the recursion.
                if (groups >= kMaxGroupDepth)
                    fail(layer.where() + ": groups of layers nest deeper than " + std::to_string(kMaxGroupDepth) +
                         " levels");
                load_layers(ctx, layer.at("layers"), at, groups + 1);
            } else if (type == "objectgroup") {
                if (name != kInstancesLayer)
                    fail(layer.where() + ": objects belong in the one object layer named \"instances\"");
                if (ctx.have_instances) fail(layer.where() + ": the map has more than one \"instances\" layer");
                ctx.have_instances = true;
                // Instances take the layer's offset, but its parallax factors are not passed on to
                // them.
                for (const Node& o : layer.at("objects").items()) load_instance(ctx, o, x, y);
            } else if (type == "tilelayer") {
                load_tile_layer(ctx, layer, name, at);
            } else if (type == "imagelayer") {
                load_image_layer(ctx, layer, name, at);
            } else {
                layer.at("type").bad("a tile, image, object or group layer");
            }
        }
    }

    int sprite_named(const Node& n) {
        std::string name = n.name();
        int s = Assets::number_of(a_.sprite_numbers, name);
        if (s < 0) fail(n.where() + ": sprite " + in_quotes(name) + " is not in sprites/sprites.json");
        return s;
    }

    // Every drawn layer comes through here, so `pending` holds one entry for each layer, in the
    // room's order.
    void add_layer(MapContext& ctx, RoomLayer layer, const Properties& props) {
        std::optional<int> depth;
        if (auto d = props.get("depth")) depth = d->integer(-100000, 100000);
        // The size before the push is the index the layer is about to get.
        ctx.pending.push_back({ctx.room.layers.size(), depth, !ctx.have_instances});
        ctx.room.layers.push_back(std::move(layer));
    }

    static void place(RoomLayer& layer, const Placing& at) {
        layer.x = at.x, layer.y = at.y;
        layer.parallax_x = at.parallax_x, layer.parallax_y = at.parallax_y;
    }

    void load_tile_layer(MapContext& ctx, const Node& l, const std::string& name, const Placing& at) {
        Properties props(l, {"tileset", "depth"});
        RoomLayer layer;
        layer.name = name;
        layer.kind = RoomLayer::Kind::tiles;
        place(layer, at);
        layer.tile_w = ctx.tile_w, layer.tile_h = ctx.tile_h;
        layer.columns = l.at("width").integer(1, kMaxRoomSide / ctx.tile_w);
        layer.rows = l.at("height").integer(1, kMaxRoomSide / ctx.tile_h);
        Node data = l.at("data");
        // Tiled can also store tile data as encoded text; plain numbers are needed here.
        if (!data.value().is_array()) data.bad("tile data as an array: set the map's tile layer format to CSV");
        // Widened to size_t before multiplying, so the product cannot overflow an int.
        if (data.value().size() != size_t(layer.columns) * layer.rows)
            fail(l.where() + ": holds " + std::to_string(data.value().size()) + " tiles, not " +
                 std::to_string(layer.columns) + " x " + std::to_string(layer.rows));
        if (auto t = props.get("tileset")) layer.tileset_sprite = sprite_named(*t);
        // A missing tileset is not yet a fault: a layer of empty cells needs no sprite, so it is
        // reported at the first tile.
        const SpriteAsset* tiles = a_.sprite(layer.tileset_sprite);
        layer.tiles.reserve(data.value().size());
        for (const json& g : data.value()) {
            // A number with a fraction part, even 3.0, is not stored as an integer and is refused.
            // The sign test matters because the cast to unsigned would turn a negative into a huge
            // number.
            if (!g.is_number_integer() || (!g.is_number_unsigned() && g.get<int64_t>() < 0)) data.bad("tile numbers");
            // The top four bits are cleared: 0x80000005 becomes 5. The result fits an int.
            uint32_t gid = uint32_t(g.get<uint64_t>() & 0x0FFFFFFFu);  // flip flags dropped
            int id = int(gid);
            if (gid) {
                // Finds the last tileset that starts at or before the tile. With first numbers 1
                // and 101, tile 105 belongs to the second and becomes 105 - 101 + 1 = 5.
                auto set = std::upper_bound(ctx.firstgids.begin(), ctx.firstgids.end(), id);
                if (set != ctx.firstgids.begin()) id = id - *std::prev(set) + 1;
                if (!tiles) fail(l.where() + ": has tiles but no \"tileset\" property naming their sprite");
                // Tiles count from 1, since 0 means an empty cell, so the frame count itself is
                // still a valid tile.
                if (id > tiles->frame_count)
                    fail(l.where() + ": tile " + std::to_string(id) + " is beyond the " +
                         std::to_string(tiles->frame_count) + " frames of sprite " + in_quotes(tiles->name));
            }
            layer.tiles.push_back(id);
        }
        add_layer(ctx, std::move(layer), props);
    }

    void load_image_layer(MapContext& ctx, const Node& l, const std::string& name, const Placing& at) {
        Properties props(l, {"sprite", "colour", "depth"});
        RoomLayer layer;
        layer.name = name;
        place(layer, at);
        layer.hrepeat = l.boolean_or("repeatx", false);
        layer.vrepeat = l.boolean_or("repeaty", false);
        // The "sprite" property wins over the layer's image; with it, the image path is not looked
        // at.
        if (auto s = props.get("sprite")) {
            layer.sprite = sprite_named(*s);
        } else if (std::string image = l.string_or("image", ""); !image.empty()) {
            // Just the file's name counts: "../sprites/bg_sky.png" looks for the sprite "bg_sky",
            // wherever the image lies.
            std::string stem = fs::path(image).stem().string();
            layer.sprite = Assets::number_of(a_.sprite_numbers, stem);
            if (layer.sprite < 0)
                fail(l.where() + ": image " + in_quotes(image) + " is no sprite (its name must be a sprite's name)");
        }
        if (auto c = props.get("colour")) layer.colour = parse_colour(*c);
        // Neither a property nor an image leaves the sprite at its default, taken here as
        // negative, which makes the layer a plain background.
        layer.kind = layer.sprite >= 0 ? RoomLayer::Kind::image : RoomLayer::Kind::background;
        add_layer(ctx, std::move(layer), props);
    }

    // Places one object of the instances layer. `ox` and `oy` are the offsets of the layer and its
    // groups.
    void load_instance(MapContext& ctx, const Node& o, double ox, double oy) {
        // The id serves for messages alone; an object without one is shown as 0.
        std::string id = std::to_string(o.integer_or("id", 0, INT_MAX, 0));
        std::string object = o.string_or("type", "");
        if (object.empty()) object = o.string_or("class", "");
        Node where(o.value(), "instances object " + id + (object.empty() ? "" : " (" + object + ")"));
        if (object.empty()) fail(where.where() + ": has no object name in its class (Tiled 1.9+) or type");
        int number = Assets::number_of(a_.object_numbers, object);
        if (number < 0) fail(where.where() + ": " + in_quotes(object) + " is not in objects.json");
        for (const char* shape : {"ellipse", "polygon", "polyline", "text", "gid"})
            if (where.has(shape) && !(where.value()[shape].is_boolean() && !where.value()[shape].get<bool>()))
                fail(where.where() + ": only points and rectangles place instances (found " + shape + ")");
        if (where.number_or("rotation", -kMaxCoordinate, kMaxCoordinate, 0) != 0)
            fail(where.where() + ": is rotated; leave rotation at 0 and set the \"angle\" property");
        Properties props(where, {"xscale", "yscale", "angle", "image_speed", "init"});
        PlacedInstance p;
        p.object = object;
        p.x = ox + where.at("x").number(-kMaxCoordinate, kMaxCoordinate);
        p.y = oy + where.at("y").number(-kMaxCoordinate, kMaxCoordinate);
        double w = where.number_or("width", -kMaxCoordinate, kMaxCoordinate, 0);
        double h = where.number_or("height", -kMaxCoordinate, kMaxCoordinate, 0);
        const SpriteAsset* rect = nullptr;  // the sprite a rectangle is measured against
        // A point, or an object without size, keeps its default scale and its position is taken as
        // the instance's own.
        if (!where.boolean_or("point", false) && (w != 0 || h != 0)) {
            const ObjectDef& def = a_.objects[number];
            // The object's sprite is preferred and its mask used when it has none.
            rect = a_.sprite(def.sprite >= 0 ? def.sprite : def.mask);
            if (!rect)
                fail(where.where() + ": a rectangle is scaled against its object's sprite, and " + in_quotes(object) +
                     " has none; place it as a point");
            // A rectangle 64 wide on a sprite 32 wide gives xscale 2.
            p.xscale = w / rect->width;
            p.yscale = h / rect->height;
        }
        // The properties come after the rectangle, so a scale given by hand replaces the measured
        // one.
        if (auto v = props.get("xscale")) p.xscale = v->number(-kMaxScale, kMaxScale);
        if (auto v = props.get("yscale")) p.yscale = v->number(-kMaxScale, kMaxScale);
        if (auto v = props.get("angle")) p.angle = v->number(-kMaxCoordinate, kMaxCoordinate);
        if (auto v = props.get("image_speed")) p.image_speed = v->number(-kMaxScale, kMaxScale);
        if (auto v = props.get("init")) p.init = v->number(-kMaxCoordinate, kMaxCoordinate);
        // The properties were limited as they were read, but a measured scale was not: a width of
        // 5000 on a sprite 2 wide makes 2500.
        if (std::fabs(p.xscale) > kMaxScale || std::fabs(p.yscale) > kMaxScale)
            fail(where.where() + ": is scaled more than " + number_text(kMaxScale) + " times its sprite");
        if (rect) {  // the rectangle's corner is the sprite's top-left; the instance sits at its origin
            // Uses the final scale, so it has to follow the properties. A rectangle at x 100 with
            // xscale 2 and xorigin 16 puts the instance at 132; an xscale property of 1 would make
            // it 116.
            p.x += rect->xorigin * p.xscale;
            p.y += rect->yorigin * p.yscale;
        }
        ctx.room.instances.push_back(std::move(p));
    }
};

}  // namespace

// Makes any text fit one line of at most 400 bytes: control characters and line breaks become
// escapes, bytes that are not UTF-8 become \x codes, and the rest is copied.
std::string message_line(std::string_view text) {
    constexpr size_t kMost = 400;  // bytes of the line at most
    auto hex = [](const char* prefix, uint32_t v, int digits) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%0*X", prefix, digits, unsigned(v));
        return std::string(buf);
    };
    // The length of the UTF-8 sequence at i and its code point; 0 when the bytes are none.
    auto sequence = [&](size_t i, uint32_t& cp) -> size_t {
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char c = byte(i);
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        // A sequence cannot start with a byte below 0xC2, which is a continuation or an overlong
        // start, or above 0xF4, which lies past the last code point. One cut off by the text's end
        // is refused too.
        if (c < 0xC2 || c > 0xF4 || i + len > text.size()) return 0;
        // Keeps the lead byte's payload bits: 5 for two bytes, 4 for three and 3 for four.
        cp = c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return 0;
            cp = cp << 6 | (byte(i + k) & 0x3F);
        }
        // The smallest code point that needs each length. A lower one is an overlong form, such as
        // E0 80 80 for zero, and is refused, as are surrogates.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        return len;
    };
    std::string out;
    size_t i = 0, cut = 0;  // cut: where a text too long for the line ends, its dots after
    // Stops once the line is over its limit, so a huge text costs no more than a short one.
    while (i < text.size() && out.size() <= kMost) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            out += hex("\\x", c, 2);
            ++i;
        } else if (c < 0x80) {
            out += char(c);
            ++i;
        } else if (uint32_t cp = 0; size_t len = sequence(i, cp)) {
            // C1 controls and the line and paragraph separators break a line too.
            if (cp < 0xA0 || cp == 0x2028 || cp == 0x2029) out += hex("\\u", cp, 4);
            else out.append(text.substr(i, len));
            i += len;
        } else {
            // Only one byte is skipped, so a valid character right after a bad byte is still
            // found.
            out += hex("\\x", c, 2);
            ++i;
        }
        // Remembers the last whole character or escape that leaves room for three dots, so `cut`
        // is at most 397.
        if (out.size() + 3 <= kMost) cut = out.size();
    }
    // Cut between characters and escapes, so that a line made once stays as it is.
    if (i < text.size() || out.size() > kMost) out.resize(cut), out += "...";
    return out;
}

// Compares the names and numbers built into the code with the loaded tables and reports the first
// mismatch. Assets that the code does not mention are not looked at.
std::optional<LoadError> check_code_assets(const Assets& assets, const CodeAssets& code) {
    // One table to compare: its manifest for the error, its word for the message, and both sides
    // of the comparison.
    struct Kind {
        const char* manifest;
        const char* what;
        std::span<const CodeAsset> known;
        const std::map<std::string, int>& numbers;
    };
    const Kind kinds[] = {{"objects.json", "object", code.objects, assets.object_numbers},
                          {"sprites/sprites.json", "sprite", code.sprites, assets.sprite_numbers},
                          {"sounds/sounds.json", "sound", code.sounds, assets.sound_numbers},
                          {"rooms/rooms.json", "room", code.rooms, assets.room_numbers}};
    for (const Kind& k : kinds)
        for (const CodeAsset& c : k.known) {
            // A name that is not in the table gives a negative number, which selects the "is
            // missing" wording below.
            const int number = Assets::number_of(k.numbers, c.name);
            if (number == c.number) continue;
            const std::string asset = std::string(k.what) + " " + in_quotes(c.name);
            const std::string code_number = "the game's code uses it as number " + std::to_string(c.number);
            return LoadError{k.manifest, message_line(number < 0 ? asset + " is missing; " + code_number
                                                                 : asset + " is number " + std::to_string(number) +
                                                                       ", but " + code_number)};
        }
    return std::nullopt;
}

// Each call uses a Loader of its own, so no state carries over from one load to the next.
std::optional<LoadError> load_assets(const std::string& data_dir, Assets& out, const LoadOptions& opts) {
    return Loader(data_dir, opts).run(out);
}

}  // namespace tb
