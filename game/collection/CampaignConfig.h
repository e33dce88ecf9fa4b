#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// One map of the campaign page: its picture and the last stage it covers.
struct CampaignConfig {
    int map = 0;  // picture: the sprite named by this number
    int levelEnd = 0;
    std::string mapInfo;  // caption
};

/// The maps in order ("Collection/campain_progress_collection").
struct CampaignProgressCollection {
    std::vector<CampaignConfig> data;

    static const CampaignProgressCollection& Get();

    /// Maps must end at increasing stages.
    std::string Check() const;
};

void from_json(const nlohmann::json& j, CampaignConfig& c);

}  // namespace Collection
