/*
 * Maps each document to its preference key and owns the three events about stored documents. Each
 * accessor returns a reference to one static event, so whoever subscribes and whoever raises it
 * share the same handler list.
 */
#include "game/userdata/StoreEvents.h"

#include "game/userdata/DataKeyUtils.h"

namespace UserData {

const char* KeyOf(Document doc) {
    using Utils::DataKeyUtils;
    // Leaving out a default lets compilers warn when a new Document has no key here.
    switch (doc) {
        case Document::Data: return DataKeyUtils::Data;
        case Document::Sound: return DataKeyUtils::Sound;
        case Document::Tutorial: return DataKeyUtils::Tutorial;
        case Document::Dungeon: return DataKeyUtils::Dungeon;
        case Document::OfflineReward: return DataKeyUtils::OfflineReward;
    }
    return "";
}

Engine::Event<Document>& StoreEvents::Changed() {
    static Engine::Event<Document> e;
    return e;
}

Engine::Event<Document, const std::string&>& StoreEvents::Saving() {
    static Engine::Event<Document, const std::string&> e;
    return e;
}

Engine::Event<Document, const std::string&>& StoreEvents::Saved() {
    static Engine::Event<Document, const std::string&> e;
    return e;
}

}  // namespace UserData
