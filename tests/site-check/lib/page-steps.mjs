// What the site checks run in a shop's page, the same in every engine:
// the flag that says a document is shown, the point a click lands on, a
// list's option chosen and boxes filled, each in one round trip.

// Whether the document in a tab is shown: set by every pageshow, cleared
// by every pagehide, before the page's own scripts run. A page the
// back/forward cache brings back keeps its window, so the flag that says
// "left" is set on the page being left and must be gone on the one shown;
// a page shown again (one that goes on to the next page of its history)
// is shown, not left.
export const SHOWN_FLAG = () => {
  addEventListener('pageshow', (event) => {
    window.__merxlyShown = true;
    window.__merxlyLeft = false;
    window.__merxlyRestored = event.persisted;
  });
  addEventListener('pagehide', () => { window.__merxlyShown = false; });
};
// The page shown again and settled: a shop page that loads itself anew to
// show a cart changed meanwhile says so (cartReloading) until the new
// document replaces it.
export const shownAgain = () => window.__merxlyShown === true && !window.__merxlyLeft && document.readyState === 'complete'
  && window.cartReloading !== true;

// Resolves with what `expression` gives in the page once it is not null;
// asked again and again, since the document asked may be replaced
// meanwhile (a driver's own wait ends with the document it began in).
export async function untilPage(page, expression) {
  for (;;) {
    try {
      const value = await page.evaluate(expression);
      if (value !== null && value !== undefined) return value;
    } catch (error) {
      // The document went while asked; a closed tab has none to come.
      if (page.isClosed()) throw error;
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// A page of the shop loaded by a driver's own wait (Playwright's goto,
// waitForNavigation) and settled: loaded, and not on its way to replace
// itself with the load of a changed cart.
export const pageSettled = (page) => untilPage(page,
  "(document.readyState === 'complete' && window.cartReloading !== true) || null");

// Boxes of `page` (either driver's) filled one after another as a tab's
// fill() fills a box in Firefox, in one round trip rather than one for
// each: `boxes` as [[selector, text]]. A box missing, disabled, read-only
// or not shown fails, as Playwright refuses to type into it.
export async function fillBoxes(page, boxes) {
  if (boxes.length === 0) return;
  await page.evaluate((pairs) => {
    for (const [selector, text] of pairs) {
      const box = document.querySelector(selector);
      if (!box) throw new Error(`no box ${selector}`);
      if (box.disabled || box.readOnly || box.type === 'hidden' || box.getClientRects().length === 0) {
        throw new Error(`the box ${selector} cannot be typed into`);
      }
      box.focus();
      box.value = text;
      box.dispatchEvent(new Event('input', { bubbles: true }));
      box.dispatchEvent(new Event('change', { bubbles: true }));
    }
  }, boxes);
}
// Run in the page: the point a click on the element `css` names lands on,
// as puppeteer-core finds it: the element scrolled to the middle of the
// view unless wholly in it, then the middle of its first box of at least a
// pixel each way once cut to the document's client area. A page scrolled
// is painted before the answer, as the browser aims the click by what it
// last painted. As Playwright's click does, it waits, a painted frame at a
// time, until the element is there, shown, enabled and the one the point
// hits (not a box laid over it), and fails after Playwright's 30 s.
export async function CLICKABLE_POINT(css) {
  const painted = () => new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); });
  const width = () => document.documentElement.clientWidth;
  const height = () => document.documentElement.clientHeight;
  const cut = (rect) => {
    const box = { x: rect.x, y: rect.y };
    box.width = Math.max(rect.x >= 0 ? Math.min(width() - rect.x, rect.width) : Math.min(width(), rect.width + rect.x), 0);
    box.height = Math.max(rect.y >= 0 ? Math.min(height() - rect.y, rect.height) : Math.min(height(), rect.height + rect.y), 0);
    box.x = Math.max(box.x, 0);
    box.y = Math.max(box.y, 0);
    return box;
  };
  const until = Date.now() + 30000;
  let missing = `No element found for selector: ${css}`;
  while (Date.now() < until) {
    const element = document.querySelector(css);
    if (element) {
      const seen = await new Promise((resolve) => {
        const observer = new IntersectionObserver((entries) => {
          resolve(entries[0].intersectionRatio);
          observer.disconnect();
        });
        observer.observe(element);
      });
      if (seen !== 1) {
        element.scrollIntoView({ block: 'center', inline: 'center', behavior: 'instant' });
        await painted();
      }
      const box = [...element.getClientRects()].map(cut).find((b) => b.width >= 1 && b.height >= 1);
      const point = box && { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      if (!point) missing = `the element ${css} is not shown where a click could reach it`;
      else if (element.matches(':disabled')) missing = `the element ${css} is disabled`;
      else if (!element.contains(document.elementFromPoint(point.x, point.y))) missing = `another element lies over ${css}`;
      else return point;
    }
    await painted();
  }
  throw new Error(missing);
}

// Run in the page: the option `value` of the list `css` chosen, as both
// drivers choose it.
export function SELECT_OPTION([css, chosen]) {
  const list = document.querySelector(css);
  if (!list) throw new Error(`No element found for selector: ${css}`);
  if (!(list instanceof HTMLSelectElement)) throw new Error('Element is not a <select> element.');
  for (const option of list.options) option.selected = false;
  const option = [...list.options].find((o) => o.value === chosen);
  if (!option) throw new Error(`the list ${css} has no option "${chosen}"`);
  option.selected = true;
  list.dispatchEvent(new Event('input', { bubbles: true }));
  list.dispatchEvent(new Event('change', { bubbles: true }));
}
// A page's (either driver's) list `selector` set to the option `value`.
export async function chooseOption(page, selector, value) {
  await page.evaluate(SELECT_OPTION, [selector, value]);
}
