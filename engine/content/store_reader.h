// StoreReader: a FieldReader for content files whose asset fields name other resources, loaded
// through the resource store; a failed nested load fails this field with the nested error inside.
#pragma once
#include "engine/content/field_reader.h"

namespace engine {

class ResourceStore;

class StoreReader : public FieldReader {
public:
    StoreReader(const std::string& display, ResourceStore& store) : FieldReader(display), store_(store) {}
    AssetRef<Asset> LoadAsset(std::string_view path) override;

private:
    ResourceStore& store_;
};

}  // namespace engine
