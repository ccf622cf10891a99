// Colours, borders and texts of the options windows land in the pages'
// attributes and text. Whatever the merchant types there, a value stays
// inside its own attribute or element: it never adds an attribute or ends
// the element around it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { parse } from 'parse5';
import { projectWithPictures } from '../lib/shops.mjs';
import { publishProject, removeFolder, temporaryFolder } from '../lib/serve.mjs';

// Each setting, by its element in the project file, with a value that,
// pasted as typed, would give the element an attribute named after it.
const attributeSettings = [
  'Background_Color', 'Body_Text_Color', 'Link_Color', 'Visited_Link_Color', 'Active_Link_Color',
  'Image_Border_Size', 'Thumbnail_Border_Size', 'TableBG', 'ThemeStripeColor1', 'ThemeStripeColor2',
  'ThemeBlankBGColor', 'TitleBG', 'ThemeTotalBGColor',
];
const injected = (name) => `data-from-${name.toLowerCase()}`;
const personalMessage = 'Hi </textarea><b>x</b> & "you"';

function elementsOf(node, found = []) {
  if (node.attrs) found.push(node);
  for (const child of node.childNodes ?? []) elementsOf(child, found);
  if (node.content) elementsOf(node.content, found);
  return found;
}

function pagesUnder(root) {
  const found = [];
  for (const entry of fs.readdirSync(root, { withFileTypes: true, recursive: true })) {
    if (entry.isFile() && /\.(html|php)$/.test(entry.name)) found.push(path.join(entry.parentPath, entry.name));
  }
  return found.sort();
}

test('hostile colours, borders and form texts stay inside their attribute or element', () => {
  const folder = temporaryFolder('pasted');
  let site;
  try {
    const file = projectWithPictures('shop.txt', folder);
    let settings = '<TBBGBox>true</TBBGBox><ThemeStripe>true</ThemeStripe><ThemeBlankBG>true</ThemeBlankBG>'
      + '<TitleBGBox>true</TitleBGBox><ThemeTotalBG>true</ThemeTotalBG>'
      + '<TypePop>0</TypePop><EAF>true</EAF><EAFfromEmail>shop@example.com</EAFfromEmail>'
      + `<EAFpersonalMsg>${personalMessage}</EAFpersonalMsg>`;
    for (const name of attributeSettings) settings += `<${name}>1" ${injected(name)}="x</${name}>`;
    fs.appendFileSync(file, settings);
    site = publishProject(file);

    const pages = pagesUnder(site);
    assert.ok(pages.some((p) => p.endsWith(path.join('pages', 'EmailMe.php'))), 'the friend form is published');
    const seen = new Set();
    const textareas = [];
    for (const page of pages) {
      const html = fs.readFileSync(page, 'utf8').replace(/<\?php[\s\S]*?(\?>|$)/g, '');
      for (const element of elementsOf(parse(html))) {
        for (const attribute of element.attrs) {
          if (attribute.name.startsWith('data-from-')) seen.add(`${path.relative(site, page)}: ${attribute.name}`);
        }
        if (element.tagName === 'textarea' && element.attrs.some((a) => a.name === 'name' && a.value === 'optmsg')) {
          textareas.push(element.childNodes.map((n) => n.value ?? '').join(''));
        }
      }
    }
    assert.deepEqual([...seen], []);
    assert.ok(textareas.length > 0, 'the friend form has its message box');
    for (const text of textareas) assert.equal(text, personalMessage);
  } finally {
    if (site) removeFolder(site);
    removeFolder(folder);
  }
});
