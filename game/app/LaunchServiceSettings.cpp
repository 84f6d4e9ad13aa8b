#include "game/app/LaunchServiceSettings.h"

#include <build_settings.h>

#include "game/kit/QEL_ApplicationVariable.h"
#include "game/kit/QEL_Function.h"
#include "game/social/MOR_Variable.h"

LaunchServiceSettings LaunchServiceSettings::fromBuild() {
    namespace b = zintrel::build;
    LaunchServiceSettings s;
    s.adUnitId = b::kAdUnitId;
    s.moreGamesUrl = b::kMoreGamesUrl;
    s.googlePlayUrl = b::kGooglePlayUrl;
    s.twitterPageUrl = b::kTwitterPageUrl;
    s.facebookPageUrl = b::kFacebookPageUrl;
    s.adAppId = b::kAdAppId;
    s.adAppSignature = b::adAppSignature();
    s.facebookAppId = b::kFacebookAppId;
    return s;
}

void applyLaunchServiceSettings(const LaunchServiceSettings& settings) {
    QEL_Function::showAds(settings.adUnitId);

    QEL_ApplicationVariable& links = *QEL_ApplicationVariable::getInstance();
    links.moreGamesUrl = settings.moreGamesUrl;
    links.googlePlayUrl = settings.googlePlayUrl;
    links.twitterPageUrl = settings.twitterPageUrl;
    links.facebookPageUrl = settings.facebookPageUrl;
    links.chartboostAppId = settings.adAppId;
    links.chartboostAppSignature = settings.adAppSignature;

    MOR_Variable::getInstance()->facebookAppId = settings.facebookAppId;
}
