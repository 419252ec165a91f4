#pragma once
// Lets the object serializer, which only takes objects, carry a bare list:
// the list travels as {"items":[...]}.

#include <optional>
#include <string>
#include <vector>

#include "data/serial/ObjectSerializer.h"

class JsonHelper {
  public:
    template <class T>
    struct WrapperList {
        static constexpr std::string_view kTypeName = "WrapperList";
        std::vector<T> items;
        template <class V>
        void reflect(V& v) {
            v.field("items", items);
        }
    };

    template <class T>
    static std::string GetString(const std::vector<T>& array) {
        return tldata::ObjectToJson(WrapperList<T>{array});
    }

    template <class T>
    static std::optional<std::vector<T>> GetList(const std::string& json) {
        auto wrapper = tldata::ObjectFromJson<WrapperList<T>>(json);
        if (!wrapper) return std::nullopt;
        return std::move(wrapper->items);
    }
};
