#pragma once
#include <compare>
#include <functional>
#include <locale>
#include <optional>
#include <string>
#include <type_traits>

namespace Torvin::Base {

// A typed text identifier: compared and hashed by its text; identifiers of different kinds (T, as a rule the
// concrete identifier class itself) do not mix. Its text may be none, and an identifier itself may be none
// (passed as a null pointer), as the comparison rules below allow.
template <class T>
class TorvinId {
public:
    TorvinId() : id_(std::string()) {}
    explicit TorvinId(std::optional<std::string> id) : id_(std::move(id)) {}
    explicit TorvinId(const char* id) : id_(id ? std::optional<std::string>(id) : std::nullopt) {}
    TorvinId(const TorvinId& other) = default;
    TorvinId& operator=(const TorvinId& other) = default;
    virtual ~TorvinId() = default;

    const std::optional<std::string>& Id() const { return id_; }

    // False for none or anything that is not an identifier of this kind; else the texts compared exactly
    // (two none texts are equal).
    template <class U>
    bool Equals(const U* other) const {
        if constexpr (std::is_base_of_v<TorvinId<T>, U>) {
            return other != nullptr && id_ == static_cast<const TorvinId<T>*>(other)->id_;
        } else {
            return false;
        }
    }
    bool Equals(const TorvinId& other) const { return id_ == other.id_; }

    // `==` as the rules give it when either side may be none.
    static bool Same(const TorvinId* left, const TorvinId* right) {
        if (left == nullptr) return right == nullptr;
        return left->Equals(right);
    }
    friend bool operator==(const TorvinId& a, const TorvinId& b) { return a.Equals(b); }

    explicit operator std::string() const { return ToString(); }
    std::string ToString() const { return id_.value_or(std::string()); }

    bool IsEmpty() const { return !id_ || id_->empty(); }
    static bool IsNullOrEmpty(const TorvinId* id) { return Same(id, nullptr) || id->IsEmpty(); }

    std::size_t GetHashCode() const { return id_ ? std::hash<std::string>{}(*id_) : 0; }

    // Text order by the current locale's collation; a none text comes first.
    int CompareTo(const TorvinId& other) const {
        if (!id_ || !other.id_) return (id_ ? 1 : 0) - (other.id_ ? 1 : 0);
        const auto& collate = std::use_facet<std::collate<char>>(std::locale());
        return collate.compare(id_->data(), id_->data() + id_->size(), other.id_->data(),
                               other.id_->data() + other.id_->size());
    }

    template <class D>
    static D Create(std::optional<std::string> text) {
        D made;
        made.id_ = std::move(text);
        return made;
    }
    template <class D>
    static D Empty() {
        return D();
    }

private:
    std::optional<std::string> id_;
};

}  // namespace Torvin::Base

template <class T>
    requires std::is_base_of_v<Torvin::Base::TorvinId<T>, T>
struct std::hash<T> {
    std::size_t operator()(const T& id) const { return id.GetHashCode(); }
};
