#pragma once
// Holds the service chosen for one interface; `Default` until another is set.
#include <memory>

namespace Services {

template <class Interface, class Default>
class ServiceSlot {
public:
    Interface& Get() {
        if (!_service) _service = std::make_unique<Default>();
        return *_service;
    }
    /// nullptr goes back to the default.
    void Set(std::unique_ptr<Interface> service) {
        _service = service ? std::move(service) : std::make_unique<Default>();
    }

private:
    std::unique_ptr<Interface> _service;
};

}  // namespace Services
