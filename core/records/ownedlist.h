#pragma once

#include <QList>
#include <QSet>

#include <memory>
#include <utility>
#include <vector>

// A list that owns the objects it points to: they are deleted with the list,
// come in and leave it only as std::unique_ptr, and each stands in it once.
// It is read like the QList of pointers it holds, which it converts to.
template <class T>
class COwnedList
{
public:
    using const_iterator = typename QList<T *>::const_iterator;

    COwnedList() = default;
    ~COwnedList() { qDeleteAll(m_items); }
    COwnedList(const COwnedList &) = delete;
    COwnedList &operator=(const COwnedList &) = delete;
    COwnedList(COwnedList &&other) noexcept
        : m_items(std::exchange(other.m_items, {}))
    {
    }
    COwnedList &operator=(COwnedList &&other) noexcept
    {
        COwnedList gone(std::move(*this));
        m_items = std::exchange(other.m_items, {});
        return *this;
    }

    // Takes the objects of a list that refers to them while nothing owns
    // them yet (what a record reader hands over). Allocates nothing.
    static COwnedList adopt(const QList<T *> &unowned)
    {
        COwnedList owned;
        owned.m_items = unowned;
        return owned;
    }

    // --- reading ---
    operator const QList<T *> &() const { return m_items; }
    const QList<T *> &list() const { return m_items; }
    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    T *at(qsizetype i) const { return m_items.at(i); }
    T *operator[](qsizetype i) const { return m_items.at(i); }
    // Null for an index outside the list.
    T *value(qsizetype i) const { return m_items.value(i, nullptr); }
    T *first() const { return m_items.first(); }
    T *last() const { return m_items.last(); }
    bool contains(const T *item) const { return m_items.contains(item); }
    qsizetype indexOf(const T *item) const { return m_items.indexOf(item); }

    friend bool operator==(const COwnedList &owned, const QList<T *> &list)
    {
        return owned.m_items == list;
    }

    // --- handing over ---
    // Answers the object, which the list now owns.
    template <class U>
    T *append(std::unique_ptr<U> item)
    {
        m_items.append(item.get());
        return item.release();
    }
    // Takes every object of other, which is left empty; on running out of
    // memory other keeps them all.
    void append(COwnedList &&other)
    {
        m_items.append(other.m_items);
        other.m_items.clear();
    }
    template <class U>
    T *insert(qsizetype i, std::unique_ptr<U> item)
    {
        m_items.insert(i, item.get());
        return item.release();
    }

    std::unique_ptr<T> takeAt(qsizetype i) { return std::unique_ptr<T>(m_items.takeAt(i)); }
    // The entry that is item, or null when the list does not hold it.
    std::unique_ptr<T> take(const T *item)
    {
        const qsizetype i = m_items.indexOf(item);
        return i < 0 ? nullptr : takeAt(i);
    }
    // The entries first to first + n - 1, in order.
    std::vector<std::unique_ptr<T>> takeRange(qsizetype first, qsizetype n)
    {
        std::vector<std::unique_ptr<T>> taken;
        taken.reserve(static_cast<std::size_t>(n));
        const QList<T *> range = m_items.mid(first, n);
        m_items.remove(first, n);
        for (T *item : range)
            taken.emplace_back(item);
        return taken;
    }
    // Every entry in the set, in order.
    std::vector<std::unique_ptr<T>> takeAll(const QSet<T *> &items)
    {
        std::vector<std::unique_ptr<T>> taken;
        taken.reserve(static_cast<std::size_t>(m_items.size()));
        QList<T *> kept;
        kept.reserve(m_items.size());
        for (T *item : std::as_const(m_items)) {
            if (!items.contains(item))
                kept.append(item);
        }
        // Nothing below allocates: the list never holds an object it does
        // not own.
        for (T *item : std::as_const(m_items)) {
            if (items.contains(item))
                taken.emplace_back(item);
        }
        m_items.swap(kept);
        return taken;
    }
    void clear() { COwnedList gone(std::move(*this)); }

    // --- order ---
    void swapItemsAt(qsizetype i, qsizetype j) { m_items.swapItemsAt(i, j); }
    // Entry i becomes the one that was at order[i]. Anything but an order of
    // every index once changes nothing and answers false.
    bool reorder(const QList<int> &order)
    {
        if (order.size() != m_items.size())
            return false;
        QList<bool> used(m_items.size(), false);
        QList<T *> reordered;
        reordered.reserve(m_items.size());
        for (const int from : order) {
            if (from < 0 || from >= m_items.size() || used.at(from))
                return false;
            used[from] = true;
            reordered.append(m_items.at(from));
        }
        m_items = std::move(reordered);
        return true;
    }

private:
    QList<T *> m_items;
};

// The list deletes its objects itself: deleting them through the list of
// pointers it converts to would delete them twice.
template <class T>
void qDeleteAll(const COwnedList<T> &) = delete;
