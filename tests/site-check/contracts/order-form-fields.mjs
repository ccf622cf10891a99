// The fields the order form "form77" posts, in page order: the one contract
// between the published order form and the scripts that take the order
// (process.php, process.asp, the card gateways, form mail, PayPal). The
// checkout tests compare what a browser posts with it; the order-script and
// gateway tests post only names it lists.
//
// `name` is the posted name; "[i]" stands for a cart line's index (gaps
// where a line has no quantity) and "_k" for the number of a written line
// (1, 2, ...). `when(form)` says whether the field is in the form for a
// description of the form's settings and state:
//   method: 'none' | 'asp' | 'php' | 'print' | 'echo' | 'authorize' | '2co'
//           | 'payflowpro' | 'payflowlink' | 'formmail' | 'paypalpro' | 'google'
//   payPal: PayPal offered beside the method; indship, comments: the cart's
//   extra columns; discount, tax, fee, shipping: that total row is shown;
//   shipMethods: the shop offers shipping methods;
//   cards: card types offered; otherOnly: only other payment types offered;
//   payment: any payment type; cvv: the card code is asked for;
//   billing: the billing fields switched on (names), shippingFields: the
//   shipping fields switched on, sameAsBill: the box is ticked;
//   commentsBox; plainSubmit: the plain submit button sent the form.
// `readBy` names who reads it.
const FORM_MAIL = (f) => f.method === 'formmail';
const ORDER_SCRIPT_METHODS = ['php', 'print', 'echo', 'authorize', '2co', 'payflowpro', 'payflowlink', 'paypalpro'];
const LINE = () => true;
const CARD_ROWS = (f) => f.payment && !f.otherOnly;

export const ORDER_FORM_FIELDS = [
  { name: '<FormMailTo>', kind: 'hidden', when: FORM_MAIL, readBy: ['form mail'] },
  { name: '<FormMailFrom>', kind: 'hidden', when: FORM_MAIL, readBy: ['form mail'] },
  { name: 'AMOUNT', kind: 'hidden', when: (f) => f.method === 'payflowlink', readBy: ['Payflow Link'] },
  { name: 'Bill_Type', kind: 'select', when: (f) => f.payment, readBy: ['process.php', 'process.asp', 'gateways'] },
  { name: 'CCnumber', kind: 'text', when: CARD_ROWS, readBy: ['process.php', 'process.asp', 'gateways'] },
  { name: 'CCdate', kind: 'text', when: CARD_ROWS, readBy: ['process.php', 'process.asp', 'gateways'] },
  { name: 'CCpass', kind: 'text', when: (f) => CARD_ROWS(f) && f.cvv, readBy: ['process.php', 'gateways'] },
  ...['BName', 'BCompany', 'BStreet', 'BCity', 'BState', 'BZip', 'BCountry', 'BPhone', 'BFax', 'BEmail'].map((name) => ({
    name, kind: 'text', when: (f) => f.billing.includes(name), readBy: ['process.php', 'process.asp', 'gateways', 'MySQL'],
  })),
  { name: 'SameAsBill', kind: 'checkbox', when: (f) => f.sameAsBill, readBy: ['process.php', 'process.asp'] },
  ...['Name', 'Street', 'City', 'State', 'Zip', 'Country', 'Phone', 'Fax'].map((name) => ({
    name, kind: 'text', when: (f) => f.shippingFields.includes(name), readBy: ['process.php', 'process.asp', 'MySQL'],
  })),
  { name: 'theComments', kind: 'textarea', when: (f) => f.commentsBox, readBy: ['process.php', 'process.asp'] },
  // The cart's own fields stand after every field the shopper types into:
  // a browser that restores a form by place finds those where they were.
  { name: 'd[i]', kind: 'hidden', line: true, when: LINE, readBy: ['process.php', 'process.asp', 'MySQL'] },
  { name: 'n[i]', kind: 'hidden', line: true, when: LINE, readBy: ['process.php', 'process.asp', 'MySQL'] },
  { name: 'c[i]', kind: 'hidden', line: true, when: LINE, readBy: ['process.php', 'process.asp', 'MySQL'] },
  { name: 's[i]', kind: 'hidden', line: true, when: (f) => f.indship, readBy: [] },
  { name: 'q[i]', kind: 'hidden', line: true, when: LINE, readBy: ['process.php', 'process.asp', 'MySQL'] },
  { name: 'f[i]', kind: 'hidden', line: true, when: (f) => f.comments, readBy: ['process.php', 'process.asp'] },
  { name: 'orderedtotal', kind: 'hidden', when: () => true, readBy: ['process.php', 'process.asp'] },
  // The one-time key of the forms whose order the shop's own PHP scripts place.
  { name: 'order_key', kind: 'hidden', when: (f) => ORDER_SCRIPT_METHODS.includes(f.method), readBy: ['process.php'] },
  // The keys of the carts this cart grew from: no line an order of one of
  // them holds is charged again.
  { name: 'order_key_was', kind: 'hidden', when: (f) => ORDER_SCRIPT_METHODS.includes(f.method), readBy: ['process.php'] },
  // When the cart's key was made: a shop whose records began after it
  // asks before it places the order.
  { name: 'order_key_made', kind: 'hidden', when: (f) => ORDER_SCRIPT_METHODS.includes(f.method), readBy: ['process.php'] },
  // The name of the money rules the form's figures were made with: the
  // server counts the order by the rules its book holds under that name
  // for the form's category.
  { name: 'rules', kind: 'hidden', when: (f) => ORDER_SCRIPT_METHODS.includes(f.method), readBy: ['process.php', 'process.asp'] },
  { name: 'pdiscount', kind: 'hidden', when: (f) => f.discount, readBy: [] },
  // The redeemed coupon's code, which the server looks up in its own list.
  { name: 'coupon', kind: 'hidden', when: (f) => f.discount && f.coupons, readBy: ['process.php'] },
  { name: 'discount_amount_cart', kind: 'hidden', when: (f) => f.discount && f.payPal, readBy: ['PayPal'] },
  { name: 'tax_cart', kind: 'hidden', when: (f) => f.tax && f.payPal, readBy: ['PayPal'] },
  { name: 'saletotal', kind: 'hidden', when: (f) => f.tax, readBy: ['process.php', 'process.asp'] },
  { name: 'handling_1', kind: 'hidden', when: (f) => f.fee && f.payPal, readBy: ['PayPal'] },
  { name: 'pftotal', kind: 'hidden', when: (f) => f.fee, readBy: ['process.php', 'process.asp'] },
  { name: 'handling_cart', kind: 'hidden', when: (f) => f.shipping && f.payPal, readBy: ['PayPal'] },
  { name: 'shiptotal', kind: 'hidden', when: (f) => f.shipping, readBy: ['process.php', 'process.asp', 'MySQL'] },
  // The shipping method chosen, with every order of a shop that offers
  // methods (pick-up and a tier that ships free included).
  { name: 'ship_type_name', kind: 'hidden', when: (f) => f.shipMethods, readBy: ['process.php', 'process.asp'] },
  { name: 'total', kind: 'hidden', when: () => true, readBy: ['process.php', 'process.asp', 'gateways', 'MySQL'] },
  ...['bn', 'cmd', 'upload', 'business', 'undefined_quantity', 'currency_code'].map((name) => ({
    name, kind: 'hidden', when: (f) => f.payPal, readBy: ['PayPal'],
  })),
  ...['item_name_k', 'item_number_k', 'amount_k', 'quantity_k'].map((name) => ({
    name, kind: 'hidden', line: true, when: (f) => f.payPal, readBy: ['PayPal'],
  })),
  { name: 'comments_k', kind: 'hidden', line: true, when: (f) => f.payPal && f.comments, readBy: ['PayPal'] },
  { name: 'Submit Order', kind: 'submit', when: (f) => f.plainSubmit, readBy: [] },
];

export const BILLING_FIELDS = ['BName', 'BCompany', 'BStreet', 'BCity', 'BState', 'BZip', 'BCountry', 'BPhone', 'BFax', 'BEmail'];
export const SHIPPING_FIELDS = ['Name', 'Street', 'City', 'State', 'Zip', 'Country', 'Phone', 'Fax'];

// The posted names, in page order, for a form described as above whose cart
// lines with a quantity have the given indices. formMail names the two
// form-mail fields.
export function expectedFieldNames(form, lineIndices, formMail = {}) {
  const names = [];
  const lineFields = ORDER_FORM_FIELDS.filter((field) => field.line && field.name.endsWith('[i]'));
  for (const field of ORDER_FORM_FIELDS) {
    if (!field.when(form)) continue;
    if (field.name === '<FormMailTo>') names.push(formMail.to);
    else if (field.name === '<FormMailFrom>') names.push(formMail.from);
    else if (field.name.endsWith('[i]')) {
      // The line fields stand line by line: all of line 0, then line 2.
      if (field === lineFields.find((f) => f.when(form))) {
        for (const i of lineIndices) {
          for (const lineField of lineFields) {
            if (lineField.when(form)) names.push(lineField.name.replace('[i]', `[${i}]`));
          }
        }
      }
    } else if (field.name.endsWith('_k')) {
      if (field.name === 'item_name_k') {
        lineIndices.forEach((_, k) => {
          for (const pp of ORDER_FORM_FIELDS.filter((f) => f.name.endsWith('_k') && f.when(form))) {
            names.push(pp.name.replace(/_k$/, `_${k + 1}`));
          }
        });
      }
    } else {
      names.push(field.name);
    }
  }
  return names;
}

// Whether a posted name is one the contract lists.
export function isContractField(name, formMail = {}) {
  return ORDER_FORM_FIELDS.some((field) => {
    if (field.name === '<FormMailTo>') return name === formMail.to;
    if (field.name === '<FormMailFrom>') return name === formMail.from;
    if (field.name.endsWith('[i]')) return new RegExp(`^${field.name[0]}\\[\\d+\\]$`).test(name);
    if (field.name.endsWith('_k')) return new RegExp(`^${field.name.slice(0, -2)}_\\d+$`).test(name);
    return field.name === name;
  });
}
