#include "engine/scene/host_services.h"

#include "engine/scene/director.h"
#include "engine/storage/settings_store.h"

namespace zen {

void saveSettingsAtFrameEnd() {
    settings().endFrame();
}

HostServices systemServices(AssetFiles& files, DataFolder& dataFolder, DefaultFontFinder defaultFont,
                            BackgroundWork& work) {
    HostServices services;
    services.endOfFrame = nullptr;
    services.files = &files;
    services.dataFolder = &dataFolder;
    services.defaultFont = std::move(defaultFont);
    services.work = &work;
    return services;
}

HostInstallation::HostInstallation(HostServices services) : installed_(std::move(services)) {
    if (installed_.audio) previousAudio_ = installAudio(installed_.audio);
    if (installed_.messageBox) previousBox_ = setMessageBoxHandler(installed_.messageBox);
    if (installed_.log) previousLog_ = setLogSink(installed_.log);
    if (installed_.endOfFrame)
        previousFrameEnd_ = Director::instance().setHostFrameHook(installed_.endOfFrame);
    if (installed_.files) previousFiles_ = installAssetFiles(installed_.files);
    if (installed_.dataFolder) previousFolder_ = installDataFolder(installed_.dataFolder);
    if (installed_.defaultFont) previousFont_ = setDefaultFontFinder(installed_.defaultFont);
    if (installed_.work) previousWork_ = installBackgroundWork(installed_.work);
}

HostInstallation::~HostInstallation() {
    if (installed_.work) installBackgroundWork(previousWork_);
    if (installed_.defaultFont) setDefaultFontFinder(std::move(previousFont_));
    if (installed_.dataFolder) installDataFolder(previousFolder_);
    if (installed_.files) installAssetFiles(previousFiles_);
    if (installed_.endOfFrame) Director::instance().setHostFrameHook(std::move(previousFrameEnd_));
    if (installed_.log) setLogSink(std::move(previousLog_));
    if (installed_.messageBox) setMessageBoxHandler(std::move(previousBox_));
    if (installed_.audio) installAudio(previousAudio_);
}

}  // namespace zen
