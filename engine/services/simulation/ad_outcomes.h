// AdOutcomes: the next load or show outcome of one ad kind, as its profile lists them.
#pragma once
#include <cstddef>

#include "engine/services/service_profile.h"

namespace engine {

class AdOutcomes {
public:
    explicit AdOutcomes(const AdKindProfile& profile) : profile_(&profile) {}

    // The listed load outcomes first, then the kind's fill.
    bool NextLoad() { return loads_ < profile_->loads.size() ? profile_->loads[loads_++] : (++loads_, profile_->fill); }
    // The listed show outcomes first, then success.
    bool NextShow() { return shows_ < profile_->shows.size() ? profile_->shows[shows_++] : (++shows_, true); }
    const AdKindProfile& profile() const { return *profile_; }

private:
    const AdKindProfile* profile_;
    std::size_t loads_ = 0, shows_ = 0;
};

}  // namespace engine
