#pragma once
// Names to places in a caller's store: an open-addressed table of the
// names' hashes, kept at most half full. A lookup takes a view (a piece of
// an invoice line, say) and copies nothing; the names themselves stay in
// the caller's store and are compared through `nameOf(place)`.

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace fakturace {

class NameIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // Room for `count` names without growing.
    void reserve(std::size_t count) {
        if (count * 2 > slots_.size())
            rehash(count * 2);
    }

    // The place of the name equal to `name` (whose hash is `hash`), or npos.
    template <typename NameOf>
    std::size_t find(std::string_view name, std::size_t hash, const NameOf& nameOf) const {
        if (slots_.empty())
            return npos;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask; slots_[i].place != 0; i = (i + 1) & mask)
            if (slots_[i].hash == hash && nameOf(slots_[i].place - 1) == name)
                return slots_[i].place - 1;
        return npos;
    }

    // Adds a place under a name's hash; the caller has made sure the name
    // is not there yet.
    void insert(std::size_t hash, std::size_t place) {
        reserve(count_ + 1);
        put(slots_, {hash, place + 1});
        ++count_;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t place = 0;  // 1 + the caller's place; 0 for a free slot
    };

    static void put(std::vector<Slot>& slots, Slot slot) {
        const std::size_t mask = slots.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots[i].place != 0)
            i = (i + 1) & mask;
        slots[i] = slot;
    }

    void rehash(std::size_t atLeast) {
        std::size_t size = 64;
        while (size < atLeast)
            size *= 2;
        std::vector<Slot> grown(size);
        for (const Slot& old : slots_)
            if (old.place != 0)
                put(grown, old);
        slots_ = std::move(grown);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace fakturace
