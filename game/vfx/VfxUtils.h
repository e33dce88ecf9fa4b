#pragma once

namespace Utils {

/// Names of the status visuals attached to enemies (also their template names).
struct VfxUtils {
    static constexpr const char* FreezeCreep = "freezeCreep";
    static constexpr const char* SlowCreep = "slowCreep";
    static constexpr const char* PoisonCreep = "poisonCreep";
    static constexpr const char* FreezeBoss = "freezeBoss";
    static constexpr const char* SlowBoss = "slowBoss";
    static constexpr const char* PoisonBoss = "poisonBoss";
};

}  // namespace Utils
