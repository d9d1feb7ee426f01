// The browsers of the browser tests: Debian's chromium (over the DevTools
// protocol) and firefox-esr (over WebDriver BiDi), both through the pinned
// puppeteer-core, headless, each with a profile and a home of its own under
// the test's scratch folder, so that nothing (downloads, caches, settings)
// lands in the user's home.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const BROWSERS = ['chromium', 'firefox'];

const CHROMIUM_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                       '--disable-component-update', '--disable-sync', '--password-store=basic'];

// The environment a browser gets: the user's PATH and language, a home of
// its own, no display unless one is given.
function browserEnvironment(home, display) {
  const env = { PATH: process.env.PATH, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'),
                XDG_CACHE_HOME: path.join(home, '.cache'), XDG_DATA_HOME: path.join(home, '.local/share') };
  if (process.env.LANG) env.LANG = process.env.LANG;
  if (display) env.DISPLAY = display;
  return env;
}

// `options`: { display, windowSize: [w, h], args: [...] } for a browser with a
// window of its own on `display`; none for headless.
async function launch(name, scratch, options = {}) {
  const root = fs.mkdtempSync(path.join(scratch, name + '-'));
  const home = path.join(root, 'home');
  const profile = path.join(root, 'profile');
  const downloads = path.join(home, 'Downloads');
  fs.mkdirSync(downloads, { recursive: true });
  fs.mkdirSync(profile);
  const headless = !options.display;
  const env = browserEnvironment(home, options.display);
  let browser;
  if (name === 'chromium') {
    const args = [...CHROMIUM_ARGS, ...(options.args || [])];
    if (options.windowSize) args.push(`--window-size=${options.windowSize.join(',')}`, '--window-position=0,0');
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // chromium refuses root otherwise
    browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless, userDataDir: profile, env, args,
                                       defaultViewport: headless ? { width: 1400, height: 1050 } : null });
  } else if (name === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless, userDataDir: profile, env,
      defaultViewport: headless ? { width: 1400, height: 1050 } : null,
      extraPrefsFirefox: {
        'browser.download.dir': downloads,
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.shell.checkDefaultBrowser': false,
        'datareporting.policy.dataSubmissionEnabled': false,
      },
    });
  } else {
    throw new Error('no such browser: ' + name);
  }
  browser.isoName = name;
  browser.isoDownloads = downloads;
  return browser;
}

module.exports = { BROWSERS, launch };
