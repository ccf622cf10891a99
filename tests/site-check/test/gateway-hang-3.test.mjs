// A hanging gateway places no order, for 2Checkout and Payflow Pro.
import { hangingGatewayChecks } from './gateway-hang-harness.mjs';

hangingGatewayChecks(['2Checkout', 'Payflow Pro']);
