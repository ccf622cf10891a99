// A hanging gateway places no order: the card methods that fall to this
// file, 3 of HANG_FILES.
import { hangingGatewayChecks } from './gateway-hang-harness.mjs';

hangingGatewayChecks(3);
