// A hanging gateway places no order: the card methods that fall to this
// file, 1 of HANG_FILES.
import { hangingGatewayChecks } from './gateway-hang-harness.mjs';

hangingGatewayChecks(1);
