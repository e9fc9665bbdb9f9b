#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A plain object of values shared by reference between components (tuning, observable values, lists of
// templates). Made with DataAsset::Create, which registers it while it lives and runs its OnEnable.
// Each concrete class declares its menu path: `static constexpr std::string_view MenuPath = "Torvin/...";`
class DataAsset : public Object, public std::enable_shared_from_this<DataAsset> {
public:
    ~DataAsset() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The engine enables an asset when it is made or loaded.
    virtual void OnEnable() {}

    template <class T, class... Args>
    static std::shared_ptr<T> Create(std::string name, Args&&... args) {
        auto asset = std::make_shared<T>(std::forward<Args>(args)...);
        asset->name_ = std::move(name);
        if constexpr (requires { T::MenuPath; }) RegisterMenuPath(T::MenuPath, T::StaticClassName);
        asset->OnEnable();
        return asset;
    }

    // Every live asset of type T (assets that belong to no scene included), oldest first.
    template <class T>
    static std::vector<std::shared_ptr<T>> FindAll() {
        std::vector<std::shared_ptr<T>> out;
        for (DataAsset* a : Live()) {
            if (auto* t = dynamic_cast<T*>(a)) {
                if (auto shared = t->weak_from_this().lock()) out.push_back(std::static_pointer_cast<T>(shared));
            }
        }
        return out;
    }

    // The menu paths under which asset classes have been made, and their class names.
    struct MenuEntry {
        std::string path;
        std::string className;
    };
    static const std::vector<MenuEntry>& MenuEntries();
    static void RegisterMenuPath(std::string_view path, std::string_view className);

protected:
    DataAsset();

private:
    static std::vector<DataAsset*>& Live();
    std::string name_;
};

}  // namespace engine
