// A hanging gateway places no order, for Echo and PayPal Pro's direct
// payment.
import { hangingGatewayChecks } from './gateway-hang-harness.mjs';

hangingGatewayChecks(['Echo', 'PayPal Pro, card paid directly']);
