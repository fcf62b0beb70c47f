#pragma once
// A set of catalogue positions (0 for M1, 1 for M2, …): the objects visible in one night or
// covered by several. A catalogue holds each id once, so a set of positions is a set of ids.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelvaro {

class ObjectSet {
public:
    void insert(std::size_t position) {
        std::size_t word = position / 64;
        if (word >= words_.size()) words_.resize(word + 1, 0);
        words_[word] |= std::uint64_t{1} << (position % 64);
    }
    bool contains(std::size_t position) const {
        std::size_t word = position / 64;
        return word < words_.size() && (words_[word] >> (position % 64) & 1) != 0;
    }
    int size() const {
        int count = 0;
        for (std::uint64_t w : words_) count += std::popcount(w);
        return count;
    }
    // How many members of this set `covered` does not hold.
    int count_not_in(const ObjectSet& covered) const {
        int count = 0;
        for (std::size_t i = 0; i < words_.size(); ++i)
            count += std::popcount(words_[i] & ~covered.word(i));
        return count;
    }
    void insert_all(const ObjectSet& other) {
        if (other.words_.size() > words_.size()) words_.resize(other.words_.size(), 0);
        for (std::size_t i = 0; i < other.words_.size(); ++i) words_[i] |= other.words_[i];
    }
    // The members in ascending order.
    std::vector<std::size_t> positions() const {
        std::vector<std::size_t> result;
        for (std::size_t i = 0; i < words_.size(); ++i)
            for (std::uint64_t w = words_[i]; w != 0; w &= w - 1)
                result.push_back(i * 64 + static_cast<std::size_t>(std::countr_zero(w)));
        return result;
    }

private:
    std::uint64_t word(std::size_t i) const { return i < words_.size() ? words_[i] : 0; }
    std::vector<std::uint64_t> words_;
};

}  // namespace zelvaro
