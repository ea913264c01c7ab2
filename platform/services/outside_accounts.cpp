#include "platform/services/outside_accounts.h"

namespace Services {

void UnavailableSocialLogin::LogIn(const std::vector<std::string>&,
                                   std::function<void(const SocialLoginResult&)> done) {
    if (done) done(SocialLoginResult{.error = kError});
}

void UnavailableGameService::Authenticate(std::function<void(bool)> done) {
    if (done) done(false);
}

void UnavailableGameService::ServerAuthCode(bool, std::function<void(std::string)> done) {
    if (done) done({});
}

void UnavailableGameService::LoadAchievements(
    std::function<void(std::optional<std::vector<ServiceAchievement>>)> done) {
    if (done) done(std::nullopt);
}

void UnavailableGameService::ReportProgress(const std::string&, double, std::function<void(bool)> done) {
    if (done) done(false);
}

}  // namespace Services
