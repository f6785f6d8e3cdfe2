#pragma once
// A class's full name with its namespaces joined by dots ("Quillora.CloudSaves.CloudSaveManager"),
// as objects made for a type are named.
#include <string>
#include <typeinfo>

/// The full dotted name of a type.
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
