package org.zintrel;

import java.util.ArrayList;
import java.util.List;

// A test double of the platform bridge class: every method the native side
// calls writes down its name and arguments and returns a canned answer; the
// fire* methods call back into the native entry points as the platform would.
public final class PlatformBridge {
    private static final List<String> calls = new ArrayList<>();
    private static String reply = "";
    private static boolean throwing = false;

    private PlatformBridge() {}

    public static native void socialResponse(int code, String message);
    public static native void standardDelegateResponse(int code, String first, String second);
    public static native void multiplayerDelegateResponse(int code, String first, String second);
    public static native void nativeSaveToUserDefaultInteger(String key, int value);

    // Test controls.
    public static void setReply(String text) { reply = text; }
    public static void setThrowing(boolean on) { throwing = on; }
    public static String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }
    // The UTF-16 code units of a string, in hex: a view of what arrived that
    // does not depend on the native converter.
    public static String codeUnits(String text) {
        if (text == null) {
            return "null";
        }
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length(); ++i) {
            if (i > 0) {
                out.append(' ');
            }
            out.append(String.format("%04X", (int) text.charAt(i)));
        }
        return out.toString();
    }

    private static void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                line.append(',');
            }
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
        if (throwing) {
            throw new IllegalStateException("platform failure in " + method);
        }
    }

    // The methods the bridge calls.
    public static String callNativeFunction(String json) { record("callNativeFunction", json); return reply; }
    public static void openUrl(String url) { record("openUrl", url); }
    public static void shareToFacebook(String a, String b, String c, String d, String e, String f) {
        record("shareToFacebook", a, b, c, d, e, f);
    }
    public static void shareToTwitter(String message) { record("shareToTwitter", message); }
    public static void sharePhotoToFacebook(String message, String path) { record("sharePhotoToFacebook", message, path); }
    public static void sharePhotoToTwitter(String message, String path) { record("sharePhotoToTwitter", message, path); }
    public static void vibrate(float seconds) { record("vibrate", seconds); }
    public static String getWritablePathNewJNI() { record("getWritablePathNewJNI"); return "files/writable"; }
    public static void shareDialogJNI(String text) { record("shareDialogJNI", text); }
    public static void copyToClipboardJNI(String text) { record("copyToClipboardJNI", text); }
    public static boolean createDirectoryJNI(String path) { record("createDirectoryJNI", path); return true; }
    public static boolean isFileExistJNI(String path) { record("isFileExistJNI", path); return true; }
    public static int getFileCountInFolderJNI(String path) { record("getFileCountInFolderJNI", path); return 42; }
    public static boolean deleteFoderJNI(String path) { record("deleteFoderJNI", path); return true; }
    // Above 2^32, so that a truncated value shows.
    public static long getAvailableDiskSpaceJNI() { record("getAvailableDiskSpaceJNI"); return 5_000_000_000L; }

    // Methods for the wrappers that take a class and method name.
    public static String greeting() { record("greeting"); return "hello"; }
    public static String nothing() { record("nothing"); return null; }
    public static int answer() { record("answer"); return -17; }
    public static void poke() { record("poke"); }
    public static String echo(String text) { record("echo"); return text; }
    public static int length(String text) { record("length", text); return text.length(); }

    // The platform answering, as it would from its own code.
    public static void fireSocial(int code, String message) { socialResponse(code, message); }
    public static void fireStandard(int code, String first, String second) {
        standardDelegateResponse(code, first, second);
    }
    public static void fireMultiplayer(int code, String first, String second) {
        multiplayerDelegateResponse(code, first, second);
    }
    public static void fireSaveInteger(String key, int value) { nativeSaveToUserDefaultInteger(key, value); }
}
