#pragma once
// The app-wide link settings that the kit's buttons and the screens read.
// Filled at every launch from the build's settings; never persisted.

#include <string>
#include <vector>

struct OtherApps;

class QEL_ApplicationVariable {
public:
    // Made on first use, never destroyed.
    static QEL_ApplicationVariable* getInstance();

    std::string getDownloadUrl() const { return googlePlayUrl; }
    // Keeps a reference; the caller owns the record and keeps it alive.
    void pushOtherApps(OtherApps* app) { otherApps.push_back(app); }
    // Null when no app was pushed.
    OtherApps* getRandomOtherApps() const;

    std::string appName;
    std::string appDescription;
    std::string shareUrl;
    std::string rateUsUrl;
    std::string pictureUrl;
    std::string facebookPageUrl;
    std::string twitterPageUrl;
    std::string moreGamesUrl;
    std::string googlePlayUrl;
    // Without the leading "#".
    std::string twitterHashtag;
    std::string chartboostAppId;
    // A secret of the ad account: it goes only into the ad request, never
    // into a log line or a trace.
    std::string chartboostAppSignature;
    std::vector<OtherApps*> otherApps;

    virtual ~QEL_ApplicationVariable() = default;

protected:
    QEL_ApplicationVariable() = default;
};
