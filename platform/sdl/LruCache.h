// A bounded cache that forgets the least recently used entries: at most `maxEntries` entries and
// `maxCost` total cost (bytes of texture, say). Values are freed by their own destructors.
// A hit only stamps the entry with the time of its use, in place: moving it to the front of a
// list would write its neighbours, cold memory, on every draw. The least recently used is found
// when something must go, through a heap of use times noted earlier (a noted time that is no
// longer an entry's last use is noted again at its last use, so the oldest note that still holds
// is the least recently used entry). Only an insert allocates.
// Each use stamps the entry with the current period of use, so that what has not been used since
// a new period began (at a scene change, say) can be dropped at once. A caller that keeps a
// CacheSlot finds its entry again without hashing while nothing has been removed.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/CacheSlot.h"

namespace tunas {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  LruCache(std::size_t maxEntries, std::size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}

  // The value under key, now the most recently used; nullptr on a miss.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    Use(*it->second);
    return &it->second->value;
  }
  // The same, through the slot when it still holds this key's entry; a hit by the key notes the
  // entry in the slot.
  Value* Find(const Key& key, CacheSlot& slot) {
    if (Entry* e = InSlot(slot); e && e->key == key) {
      Use(*e);
      return &e->value;
    }
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    Use(*it->second);
    slot = {&*it->second, generation_};
    return &it->second->value;
  }
  // The entry the slot holds, if it still does, for the caller to compare with what it wants
  // before it counts as used (UseNoted).
  Value* Noted(const CacheSlot& slot) {
    Entry* e = InSlot(slot);
    return e ? &e->value : nullptr;
  }
  void UseNoted(const CacheSlot& slot) {
    if (Entry* e = InSlot(slot)) Use(*e);
  }

  // Stores (or replaces) the value, then forgets old entries until the bounds hold again; the
  // new entry stays even when it alone is over the cost bound.
  Value& Insert(const Key& key, Value value, std::size_t cost) {
    Erase(key);
    entries_.push_front(Entry{key, std::move(value), cost, mark_, ++clock_});
    index_.emplace(key, entries_.begin());
    Note(entries_.front());
    cost_ += cost;
    while (entries_.size() > 1 && (entries_.size() > maxEntries_ || cost_ > maxCost_)) EraseOldest();
    // Notes of entries gone since are dropped now and then, so that they never outnumber the entries.
    if (notes_.size() > 2 * entries_.size() + 16) {
      notes_.clear();
      for (const Entry& e : entries_) Note(e);
    }
    return entries_.front().value;
  }

  void Erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    Remove(it->second);
  }

  // Forgets every entry whose key `gone(key)` says is gone.
  template <class Pred>
  void EraseIf(Pred gone) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (!gone(it->key)) {
        ++it;
        continue;
      }
      it = Remove(it);
    }
  }

  // Starts a new period of use.
  void Mark() { ++mark_; }
  // The current period; `DropUnusedSince` takes it to forget what was not used since it began.
  std::uint64_t period() const { return mark_; }
  // Forgets every entry not used since the last Mark.
  void DropUnusedSinceMark() { DropUnusedSince(mark_); }
  void DropUnusedSince(std::uint64_t period) {
    for (auto it = entries_.begin(); it != entries_.end();) it = it->mark < period ? Remove(it) : std::next(it);
  }

  void SetMaxCost(std::size_t maxCost) {
    maxCost_ = maxCost;
    while (entries_.size() > 1 && cost_ > maxCost_) EraseOldest();
  }

  void Clear() {
    index_.clear();
    entries_.clear();
    notes_.clear();
    cost_ = 0;
    generation_ = CacheSlot::NewGeneration();
  }

  std::size_t size() const { return entries_.size(); }
  std::size_t cost() const { return cost_; }
  std::size_t maxCost() const { return maxCost_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
    std::uint64_t mark;  // the period of its last use
    std::uint64_t used;  // the time of its last use
  };
  using Iterator = typename std::list<Entry>::iterator;
  struct UseNote {
    std::uint64_t used;
    Key key;
    bool operator<(const UseNote& o) const { return used > o.used; }  // the heap's top is the oldest
  };
  Entry* InSlot(const CacheSlot& slot) const {
    return slot.entry && slot.generation == generation_ ? static_cast<Entry*>(slot.entry) : nullptr;
  }
  void Use(Entry& e) {
    e.mark = mark_;
    e.used = ++clock_;
  }
  void Note(const Entry& e) {
    notes_.push_back({e.used, e.key});
    std::push_heap(notes_.begin(), notes_.end());
  }
  Iterator Remove(Iterator it) {
    cost_ -= it->cost;
    index_.erase(it->key);
    generation_ = CacheSlot::NewGeneration();
    return entries_.erase(it);
  }
  // Every entry has a note no later than its last use, and no two uses share a time: the oldest
  // note that is still an entry's last use is the least recently used entry.
  void EraseOldest() {
    while (!notes_.empty()) {
      std::pop_heap(notes_.begin(), notes_.end());
      const UseNote note = notes_.back();
      notes_.pop_back();
      auto it = index_.find(note.key);
      if (it == index_.end()) continue;  // gone since
      if (it->second->used == note.used) {
        Remove(it->second);
        return;
      }
      Note(*it->second);  // used since: noted again at its last use
    }
  }

  std::size_t maxEntries_;
  std::size_t maxCost_;
  std::size_t cost_ = 0;
  std::uint64_t mark_ = 0;
  std::uint64_t clock_ = 0;
  std::uint64_t generation_ = CacheSlot::NewGeneration();
  std::list<Entry> entries_;
  std::unordered_map<Key, Iterator, Hash> index_;
  std::vector<UseNote> notes_;
};

}  // namespace tunas
