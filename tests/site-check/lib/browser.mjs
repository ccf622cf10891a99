// Debian's Chromium, headless, driven by playwright-core; no browser is ever
// downloaded. Each test gets a fresh context, and a console error or an
// uncaught page error fails it.
import { chromium } from 'playwright-core';

export async function launchChromium() {
  // Playwright starts the browser on a fresh temporary profile of its own.
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// contextOptions as Playwright's newContext takes them (timezoneId).
export async function withPage(browser, body, contextOptions = {}) {
  const context = await browser.newContext(contextOptions);
  const errors = [];
  try {
    // The browser asks every site for an icon of its own accord; the pages
    // name none, so its absence is no fault of theirs.
    await context.route('**/favicon.ico', (route) => route.fulfill({ status: 204 }));
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(`console: ${message.text()} (${message.location().url})`);
    });
    page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
    await body(page);
  } finally {
    await context.close();
  }
  if (errors.length > 0) throw new Error(`the page reported errors:\n${errors.join('\n')}`);
}
