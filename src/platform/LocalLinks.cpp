/*
 * Records each address in the outbox instead of opening it, so nothing leaves the game when a link
 * is followed.
 */
#include <nlohmann/json.hpp>

#include "engine/runtime/RunLocal.h"
#include "platform/Links.h"
#include "platform/Outbox.h"

namespace Tandrel::Platform {
namespace {

class LocalLinks : public Links {
public:
    void Open(const std::string& url) override { Outbox::Record("links", "Open", {{"url", url}}); }
};

}  // namespace

Links& Links::Current() {
    static RunLocal<LocalLinks> service;
    return *service;
}

}  // namespace Tandrel::Platform
