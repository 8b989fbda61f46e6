package com.velmora.bridgetest;

import java.util.ArrayList;
import java.util.List;

// A stand-in for the game's Java AdManager: records every call with the exact method
// descriptor it was reached by, and answers ads from a thread of its own, as ad networks do.
public final class AdManager {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Thread> answers = new ArrayList<>();

    public static volatile boolean videoReady = true;
    public static volatile boolean interstitialReady = false;
    public static volatile boolean lowMemory = false;
    public static volatile boolean throwing = false;
    public static volatile String receiver = "OcMessage";
    public static volatile String videoAnswer = "videoCallBack";
    public static volatile String interstitialAnswer = "interstitialAdCallBack";

    public static native void sendMessage(String receiver, String method, String argument);

    private static void record(Object... args) {
        StackWalker.StackFrame caller = StackWalker.getInstance().walk(s -> s.skip(1).findFirst()).get();
        StringBuilder line = new StringBuilder(caller.getMethodName()).append(caller.getDescriptor());
        for (Object a : args) {
            line.append(' ');
            if (a instanceof String) line.append('"').append(a).append('"');
            else line.append(a);
        }
        synchronized (calls) {
            calls.add(line.toString());
        }
        if (throwing) throw new IllegalStateException("refused " + caller.getMethodName());
    }

    public static String[] takeCalls() {
        synchronized (calls) {
            String[] out = calls.toArray(new String[0]);
            calls.clear();
            return out;
        }
    }

    // Sends a message from a new Java thread; awaitAnswers() waits for all of them.
    public static void answerLater(String method) {
        Thread t = new Thread(() -> sendMessage(receiver, method, "from java"));
        synchronized (answers) {
            answers.add(t);
        }
        t.start();
    }

    public static void awaitAnswers() throws InterruptedException {
        List<Thread> pending;
        synchronized (answers) {
            pending = new ArrayList<>(answers);
            answers.clear();
        }
        for (Thread t : pending) t.join();
    }

    public static void ShowBanner() { record(); }
    public static void HideBanner() { record(); }
    public static boolean IsAdVideoEnable() { record(); return videoReady; }
    public static boolean IsAdInterEnable() { record(); return interstitialReady; }
    public static boolean IsLow() { record(); return lowMemory; }
    public static void ShowAdInt() { record(); answerLater(interstitialAnswer); }
    public static void ShowAdVideo() { record(); answerLater(videoAnswer); }
    public static void ShowMoreGame() { record(); }
    public static void UploadScore(int score) { record(score); }
    public static void AfStartLevel(int level, int count) { record(level, count); }
    public static void AfFailLevel(int level, int count) { record(level, count); }
    public static void AfPassLevel(int level, int count) { record(level, count); }
    public static void AfRevive(int level, int levelCount, int reviveCount, int total) {
        record(level, levelCount, reviveCount, total);
    }
    public static void AfContinuePromotion(int day) { record(day); }
    public static void AfEvent(String key, String label) { record(key, label); }
    public static void OpenApplication(String id, String bundle) { record(id, bundle); }
    public static void CopyTextToClipboard(String text) { record(text); }
    public static void ShowAppRate() { record(); }
    public static void ShowRate() { record(); }
    public static void ShowLeadBoard() { record(); }
    public static void OpenFacebook() { record(); }
    public static void ShowDlInt() { record(); }
    public static void ShowDlVideo() { record(); }
    public static void HideDlVideo() { record(); }

    // Overloads of the wrong shape: reaching one of these means a wrong signature was used.
    public static void UploadScore(String score) { record(score); }
    public static void AfEvent(int key, int label) { record(key, label); }
    public static void AfRevive(long a, long b, long c, long d) { record(a, b, c, d); }
}
