// A hanging gateway places no order, for Authorize.net (PHP's curl) and
// Payflow Link.
import { hangingGatewayChecks } from './gateway-hang-harness.mjs';

hangingGatewayChecks(['Authorize.net', 'Payflow Link']);
