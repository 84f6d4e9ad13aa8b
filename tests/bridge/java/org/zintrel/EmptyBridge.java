package org.zintrel;

// A platform bridge class without any of the methods the bridge calls.
public final class EmptyBridge {
    private EmptyBridge() {}
}
