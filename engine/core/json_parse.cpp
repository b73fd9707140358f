#include "engine/core/json_parse.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace kr {
namespace {

using Json = nlohmann::json;

// The library's DOM builder, followed by a record of where in the document it is, so a
// failure can be reported as a path rather than a byte offset.
class PathTrackingBuilder {
public:
    explicit PathTrackingBuilder(Json& root) : dom_(root, false) {}

    bool null() { return Scalar() && dom_.null(); }
    bool boolean(bool v) { return Scalar() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Scalar() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Scalar() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return Scalar() && dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return Scalar() && dom_.string(v); }
    bool binary(Json::binary_t& v) { return Scalar() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    bool key(Json::string_t& k) {
        frames_.back().key = k;
        frames_.back().inMember = true;
        return dom_.key(k);
    }
    bool end_object() { return Close() && dom_.end_object(); }
    bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
    bool end_array() { return Close() && dom_.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        message_ = ex.what();
        // "[json.exception.parse_error.101] parse error at ..." reads better without the tag.
        if (!message_.empty() && message_.front() == '[') {
            const size_t close = message_.find("] ");
            if (close != std::string::npos) message_.erase(0, close + 2);
        }
        failedAt_ = Pointer();
        return false;
    }

    const std::string& message() const { return message_; }
    const std::string& failedAt() const { return failedAt_; }

private:
    struct Frame {
        bool array = false;
        size_t started = 0;     // array elements begun so far
        std::string key;        // the object member last named
        bool inMember = false;  // between that member's key and the end of its value
    };

    bool Scalar() {
        if (!frames_.empty()) {
            Frame& f = frames_.back();
            if (f.array) ++f.started;
            else f.inMember = false;
        }
        return true;
    }
    bool Open(bool array) {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().started;
        Frame f;
        f.array = array;
        frames_.push_back(std::move(f));
        return true;
    }
    bool Close() {
        frames_.pop_back();
        if (!frames_.empty() && !frames_.back().array) frames_.back().inMember = false;
        return true;
    }

    static void AppendEscaped(std::string& out, const std::string& key) {
        for (char c : key) {
            if (c == '~') out += "~0";
            else if (c == '/') out += "~1";
            else out += c;
        }
    }

    // An array that is not the innermost names the element being read; the innermost one
    // the element about to be read.
    std::string Pointer() const {
        std::string p;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.array) {
                // Two appends: GCC 12 at -O2 warns falsely (-Wrestrict) on "/" + to_string.
                p += '/';
                p += std::to_string(i + 1 == frames_.size() ? f.started : f.started - 1);
            } else if (f.inMember) {
                p += "/";
                AppendEscaped(p, f.key);
            }
        }
        return p.empty() ? "/" : p;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Frame> frames_;
    std::string message_;
    std::string failedAt_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string& error) {
    Json doc;
    PathTrackingBuilder builder(doc);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        error = builder.failedAt() + ": " + builder.message();
        return std::nullopt;
    }
    return doc;
}

std::optional<Json> ReadJsonFile(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot open file";
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<Json> doc = ParseJson(text, error);
    if (!doc) error = file + ": " + error;
    return doc;
}

}  // namespace kr
