#pragma once

namespace Engine {
class World;
}

namespace Services {

/// Chooses every service once at start-up by the run settings
/// services.ads, services.purchases, services.cloud, services.signin,
/// services.rating and services.analytics, each "local" (the default) or
/// "null" (the cloud also "http": the game's own server); adds the system
/// that advances the services each frame; mirrors the stores to the cloud.
void Install(Engine::World& world);

/// Waits (real time) while the cloud has a request out whose answer has not
/// arrived, up to its timeout; false, with an error logged, when none came.
bool AwaitReplies();

/// At the end of a run: makes the last saves durable and waits (real time,
/// delivering the cloud's replies) until their uploads are answered, up to the
/// cloud's timeout; false, with an error logged, when one did not get through.
bool FlushUploads();

}  // namespace Services
