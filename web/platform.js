// The platform side of the browser page. The game's bridge calls these
// operations (through WebPlatform, web_platform.cpp) with the same JSON
// action messages and arguments a device's platform side gets; later answers
// go back through the native entry points (Module._zintrel_answer_*).
(function () {
  'use strict';

  // Answers that come "later" arrive after this many milliseconds.
  const kAnswerDelayMs = 500;
  const kLoginMessage = 'Logged in in the browser';
  const kFriendsScores = JSON.stringify({
    data: [
      { user: { name: 'Mira' }, score: 412 },
      { user: { name: 'Tomas' }, score: 268 },
      { user: { name: 'Ines' }, score: 151 },
      { user: { name: 'Kenji' }, score: 37 },
    ],
  });

  // What the player asked for and the browser cannot do: said on the
  // screen. (Background actions such as ads and score submissions are only
  // logged.)
  const kNotHere = {
    show_leaderboard: 'The leaderboard is not available in the browser',
    show_achievement: 'Achievements are not available in the browser',
    fb_invite: 'Inviting friends is not available in the browser',
    save_to_gallery: 'Saving pictures is not available in the browser',
  };

  function notice(text) {
    if (window.zintrelPage && window.zintrelPage.notice) window.zintrelPage.notice(text);
    console.log(`platform: ${text}`);
  }

  function answerStandardLater(code, first) {
    setTimeout(() => {
      Module.ccall('zintrel_answer_standard', null, ['number', 'string', 'string'], [code, first, '']);
    }, kAnswerDelayMs);
  }

  function isBrowsable(url) {
    return /^https?:\/\/[^\s\u0000-\u001f\u007f]+$/i.test(url);
  }

  // A new tab; where the browser blocks it, the address is shown instead.
  function open(url) {
    if (url.startsWith('mailto:')) {
      location.href = url;
      return;
    }
    if (!isBrowsable(url)) {
      notice(`not opening "${url}": only http and https links open`);
      return;
    }
    const tab = window.open(url, '_blank', 'noopener');
    if (!tab) notice(`Open ${url}`);
  }

  // The Web Share API where the browser has it, the public share page otherwise.
  function share(data, fallbackUrl) {
    if (navigator.share) {
      navigator.share(data).catch((e) => {
        if (e && e.name !== 'AbortError') open(fallbackUrl);
      });
      return;
    }
    open(fallbackUrl);
  }

  window.zintrelPlatform = {
    callNativeFunction(json) {
      let action = {};
      try {
        action = JSON.parse(json);
      } catch (e) {
        // Not an action: nothing to do.
      }
      const name = action && typeof action.action === 'string' ? action.action : '';
      const text = (key) => (action && typeof action[key] === 'string' ? action[key] : '');
      if (name === 'open_url') {
        open(text('url'));
      } else if (name === 'share_twitter') {
        window.zintrelPlatform.shareToTwitter(text('message'));
      } else if (name === 'share_facebook') {
        window.zintrelPlatform.shareToFacebook(text('message'), text('name'), text('caption'), text('desc'),
                                               text('url'), text('picture_url'));
      } else if (name === 'tell_friend') {
        share({ title: text('subject'), text: text('message') },
              `mailto:?subject=${encodeURIComponent(text('subject'))}&body=${encodeURIComponent(text('message'))}`);
      } else if (name === 'vibrate') {
        window.zintrelPlatform.vibrate(Number(action.second) || 0);
      } else if (name in kNotHere) {
        notice(kNotHere[name]);
      } else if (name === 'login_fb') {
        notice('Logging in…');
        answerStandardLater(1, kLoginMessage);
      } else if (name === 'fb_leaderboard') {
        answerStandardLater(1, kFriendsScores);
      } else {
        // The action name only: some messages carry account secrets.
        console.log(`platform: action "${name}" is not available in the browser`);
      }
      return '';
    },
    openUrl(url) {
      open(url);
    },
    shareToFacebook(message, name, caption, description, url) {
      const target = isBrowsable(url) ? url : location.href;
      share({ title: name, text: message, url: target },
            `https://www.facebook.com/sharer/sharer.php?u=${encodeURIComponent(target)}`);
    },
    shareToTwitter(message) {
      share({ text: message }, `https://twitter.com/intent/tweet?text=${encodeURIComponent(message)}`);
    },
    // The picture stays in the page; the message goes out with the page's address.
    sharePhotoToFacebook(message) {
      share({ text: message, url: location.href },
            `https://www.facebook.com/sharer/sharer.php?u=${encodeURIComponent(location.href)}`);
    },
    sharePhotoToTwitter(message) {
      share({ text: message }, `https://twitter.com/intent/tweet?text=${encodeURIComponent(message)}`);
    },
    vibrate(seconds) {
      const ms = Math.max(0, Math.round(Number(seconds) * 1000));
      if (navigator.vibrate) navigator.vibrate(ms);
    },
    shareDialog(text) {
      share({ text }, `https://twitter.com/intent/tweet?text=${encodeURIComponent(text)}`);
    },
    copyToClipboard(text) {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(() => notice('Copied'), () => notice('Could not copy'));
      } else {
        notice('The clipboard is not available');
      }
    },
  };
})();
