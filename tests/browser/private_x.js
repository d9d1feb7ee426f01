// A private X server (Xvfb, no window manager) on the first free display
// from :140, for programs that need a real window: the native isoview, and
// chromium with its own window.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startX(size) {
  for (let display = 140; display < 160; display++) {
    const socket = '/tmp/.X11-unix/X' + display;
    if (fs.existsSync(socket)) continue;
    const server = spawn('Xvfb', [':' + display, '-screen', '0', (size || '1400x1050') + 'x24', '-nolisten', 'tcp',
                                  '-noreset'],
                         { stdio: 'ignore' });
    for (let i = 0; i < 50 && !fs.existsSync(socket); i++) await sleep(100);
    if (fs.existsSync(socket)) return { server, display: ':' + display };
    server.kill();
  }
  throw new Error('no Xvfb display could be started');
}

module.exports = { startX };
