// Every card gateway's order scripts under php -l, with hostile settings
// and with order numbers (and the clear-cart page) off and on: the gateways of the program's own
// table, so that a new one is linted too.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { removeFolder } from '../lib/serve.mjs';
import { choosing, methodName, orderMethodRows, orderSite } from './orders-harness.mjs';

describe('every gateway\'s files lint clean', () => {
  // Every card method of the program's table, with the options that widen
  // its script where it has any.
  const widened = {
    'shoppingcart.BevelAuthorizenet': { label: 'curl program, bypass, debug',
      settings: { 'shoppingcart.AuthorizeNetCurl': 'true', 'shoppingcart.AuthCheckBox': 'true', 'prefs.BI(15)': 'true',
        'shoppingcart.Authdebug': 'true', 'shoppingcart.authCustID': 'c 1', 'shoppingcart.authInVoice': 'i\'2',
        'shoppingcart.authDesc': 'd "3" $x' } },
    'shoppingcart.Bevel2Checkout': { label: 'curl extension', settings: {} },
    'shoppingcart.BevelECHO': { label: 'bypass, debug', settings: { 'shoppingcart.ECHOauthCheckBox': 'true',
      'prefs.BI(17)': 'true', 'shoppingcart.ECHOdebug': 'true' } },
  };
  const methods = {};
  for (const row of orderMethodRows().filter((method) => method.chargesCard)) {
    const wider = widened[row.flag];
    const name = wider ? `${methodName(row)}, ${wider.label}` : methodName(row);
    methods[name] = { ...choosing(row), ...(wider?.settings ?? {}) };
  }
  const hostile = { 'shoppingcart.authLogin': "l'o\\g$in", 'shoppingcart.authPassword': 'k"e\'y\\',
    'shoppingcart.CURLPath': "/usr/bin/cu'rl", 'shoppingcart.VeriLogin': "v'l", 'shoppingcart.VeriPass': "p'\\",
    'shoppingcart.VeriAddress': "a'd", 'shoppingcart.ECHOid': "e'i", 'shoppingcart.EchOpin': 'p"\\',
    'shoppingcart.PaypalPro_apiuser': "u'", 'shoppingcart.PaypalPro_password': "p'\\", 'shoppingcart.PaypalPro_signature': '"s',
    'shoppingcart.PayCurrency': "E'R", 'shoppingcart.BIText(15)': "P'O \"x\"", 'shoppingcart.BIText(17)': 'B\\',
    'shoppingcart.CookieName': "Co'ok", 'prefs.titlefield': "<?php echo 'x'; ?> Kid's",
    'prefs.PHPrefresh': "r'e\"f", 'shoppingcart.FinalClearCartURL': "c'l\"r" };
  for (const [method, settings] of Object.entries(methods)) {
    for (const ordernum of ['false', 'true']) {
      // The clear-cart page goes with the order numbers, so each gateway's
      // pages are linted leading there and not.
      test(`${method}, order numbers ${ordernum}`, () => {
        const site = orderSite({ ...settings, ...hostile, 'shoppingcart.ordernum': ordernum,
          'shoppingcart.FinalClearCart': ordernum });
        try {
          const folder = path.join(site, 'cat0');
          for (const file of fs.readdirSync(folder)) {
            const lint = spawnSync('php', ['-l', path.join(folder, file)], { encoding: 'utf8' });
            assert.equal(lint.status, 0, `${file}: ${lint.stdout}${lint.stderr}`);
          }
        } finally {
          removeFolder(site);
        }
      });
    }
  }
});
