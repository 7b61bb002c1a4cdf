// TSkinDataHost: what a skin data component tells the side that skins windows (skin/window), which sits a
// floor above it: that the component has loaded, been switched on or off, had its skin replaced, or is
// going away. The window side registers its one host when the program starts; without a host a component
// only holds its skin.
#pragma once

class TSkinData;

class TSkinDataHost {
public:
protected:
    // Never deleted through this interface; a host lives as long as the program.
    ~TSkinDataHost() = default;

public:
    // Whether the host is running (it starts when the first component registers).
    virtual bool Started() const = 0;
    // Starts the host if it is not running and registers the component with it (once).
    virtual void Register(TSkinData& data) = 0;
    // Nothing when the host is not running.
    virtual void Unregister(TSkinData& data) = 0;
    // The component has registered and prepared itself: the host skins what it serves.
    virtual void Loaded(TSkinData& data) = 0;
    // The following two are only called while the host is running.
    virtual void ActiveChanged(TSkinData& data, bool active) = 0;
    virtual void SkinReplaced(TSkinData& data) = 0;
};

// The registered host, or none.
TSkinDataHost* SkinDataHost();
void SetSkinDataHost(TSkinDataHost* host);
